/*
 * Repeats the keypad prompt until a password finds a user, and treats an exception the same way as
 * a cancel.
 */
#include "core/login.h"

namespace pos {

std::optional<QString> logIn(UsersTable &users, Prompts &prompts)
{
    try {
        for (;;) {
            const Prompts::PasswordAnswer answer = prompts.askPassword(Prompts::PasswordStyle::Keypad);
            if (!answer.accepted)
                return std::nullopt;
            // A match whose username is null still returns a value, an empty name, which callers
            // can tell from the nullopt of a cancel.
            if (users.locatePassword(answer.text))
                return users.currentValue(QStringLiteral("username")).value_or(QString());
        }
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace pos
