#pragma once

#include "core/prompts.h"
#include "core/supervisor.h"

#include <QString>

#include <optional>

namespace pos {

// The log-in loop: the keypad until a typed password matches a user
// exactly. Returns that user's name, with their row current in the users
// table; empty when the user cancelled or the keypad or the table failed,
// which ends the program.
std::optional<QString> logIn(UsersTable &users, Prompts &prompts);

} // namespace pos
