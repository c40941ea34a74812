#pragma once

#include "core/prompts.h"
#include "core/supervisor.h"
#include "core/userrights.h"

#include <functional>
#include <memory>

namespace pos {

// Opens the main window's own copy of the users table; destroying it closes
// it. Its current row is never the logged-in user's, so a prompt moves
// nothing the rights tests of the sale screens read.
using PrivateUsersOpener = std::function<std::unique_ptr<UsersTable>()>;

// Asks for a password on the keypad and grants when a user has that password
// and the user's right column reads exactly "True", whatever comparison the
// right has elsewhere. The typed text is looked up however the keypad was
// closed. An unknown password, a denied right or any error refuses without
// a message. The private table is closed again before it returns.
bool RightPrompt(const PrivateUsersOpener &openUsers, Prompts &prompts, const UserRight &right);

} // namespace pos
