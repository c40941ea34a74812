/*
 * Tests rights on the current row of the users table and lets another user's password authorise
 * one operation. The override moves the current row to the owner of the typed password, tests the
 * right there and runs the guarded action. A scope object then moves the row back.
 */
#include "core/supervisor.h"

namespace pos {

bool hasRight(const UsersTable &users, const UserRight &right)
{
    return UserRights::granted(right, users.currentValue(QString::fromLatin1(right.column)));
}

namespace {
// Locates the logged-in user again however the check ends.
class RestoreUser
{
public:
    RestoreUser(UsersTable &users, QString pass) : m_users(users), m_pass(std::move(pass)) {}
    ~RestoreUser() { m_users.locatePassword(m_pass); }
    RestoreUser(const RestoreUser &) = delete;
    RestoreUser &operator=(const RestoreUser &) = delete;

private:
    UsersTable &m_users;
    QString m_pass;
};
} // namespace

bool SupervisorOverride(UsersTable &users, Prompts &prompts, const UserRight &right,
                        Prompts::PasswordStyle style, const QString &prompt, const std::function<void()> &guarded)
{
    // Must come before the first prompt, while the current row is still the logged-in user's.
    // Being a local object, it restores the row only after guarded has returned or thrown.
    RestoreUser restore(users, users.currentPassword());
    if (style == Prompts::PasswordStyle::Keypad) {
        // Cancel does not leave the keypad: the way out is one's own password.
        for (;;) {
            const Prompts::PasswordAnswer answer = prompts.askPassword(style, prompt);
            // answer.accepted is not looked at here: only a matching password ends the loop.
            if (users.locatePassword(answer.text))
                break;
        }
    } else {
        const Prompts::PasswordAnswer answer = prompts.askPassword(style, prompt);
        if (!answer.accepted || !users.locatePassword(answer.text))
            return false;
    }
    const bool granted = hasRight(users, right);
    if (granted && guarded)
        guarded();
    return granted;
}

} // namespace pos
