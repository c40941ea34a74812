/*
 * Opens a users table, asks for a password, moves to the matching row and tests the right there; a
 * step that fails gives false.
 */
#include "core/rightprompt.h"

#include <exception>

namespace pos {

bool RightPrompt(const PrivateUsersOpener &openUsers, Prompts &prompts, const UserRight &right)
{
    try {
        if (!openUsers)
            return false;
        // Opened before the prompt, so nobody is asked for a password when there is no table.
        std::unique_ptr<UsersTable> users = openUsers();
        if (!users)
            return false;
        const Prompts::PasswordAnswer answer = prompts.askPassword(Prompts::PasswordStyle::Keypad);
        if (!users->locatePassword(answer.text))
            return false;
        return UserRights::granted(UserRight{right.column, RightComparison::Exact},
                                   users->currentValue(QString::fromLatin1(right.column)));
    } catch (const std::exception &) {
        // Any failure of the prompt or the table refuses, silently.
        return false;
    }
}

} // namespace pos
