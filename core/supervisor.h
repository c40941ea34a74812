#pragma once

#include "core/prompts.h"
#include "core/userrights.h"

#include <QString>

#include <functional>
#include <optional>

namespace pos {

// The users table as the rights tests see it: its current row is the
// logged-in user, except while a supervisor check runs.
class UsersTable
{
public:
    virtual ~UsersTable() = default;
    // Makes the first row whose pass equals the text exactly (case-sensitive,
    // whole value) current; the current row stays when none matches.
    virtual bool locatePassword(const QString &pass) = 0;
    virtual QString currentPassword() const = 0;
    // A column of the current row; empty when the table has no such column,
    // an empty text for a null value.
    virtual std::optional<QString> currentValue(const QString &column) const = 0;
};

// The right on the current row of the users table.
bool hasRight(const UsersTable &users, const UserRight &right);

// Authorises one operation with the rights of whoever types a password, and
// puts the logged-in user's row back afterwards, granted or not (also when
// the operation throws). With the keypad the prompt repeats until the typed
// text belongs to a user, whatever button closed it; with the box, Cancel or
// an unknown password refuses. guarded, when given, runs while the
// authorising user is current. Returns whether the right was granted.
bool SupervisorOverride(UsersTable &users, Prompts &prompts, const UserRight &right,
                        Prompts::PasswordStyle style = Prompts::PasswordStyle::Keypad,
                        const QString &prompt = {}, const std::function<void()> &guarded = {});

} // namespace pos
