#pragma once
// What the groups window, the group dialog and the access-map editor share about the rows they write: the
// access field in use, a row locked for one write, a group's settings passed on to its users, and who may
// change whose rights.

#include <string>
#include <string_view>
#include <vector>

#include "users/window_tables.h"

namespace kx::users {

// "ACCESOS" followed by the host's access-string number (KX_NACCESO, 1 to 4; 1 while it is not registered).
std::string AccessField();
// The four access fields, then the expiry settings: what a group's users take from it.
const std::vector<std::string>& GroupSettingsFields();

// Makes the alias current and locks its row, trying for one second; the lock's failure is told to the user.
bool LockRowForWrite(std::string_view cAlias);

// Copies these fields of the current group row into every user of the group (each row locked for one
// second; a row that stays locked is left as it was). The users' position is put back.
void PassGroupToUsers(const UsersTables& t, const std::vector<std::string>& aFields);

// The logged-in user's code and group ("" when nobody is logged in or his row is not found); any user's
// group.
std::string CurrentUserCode();
std::string CurrentUserGroup(const UsersTables& t);
std::string UserGroup(const UsersTables& t, const std::string& cCode);
// The Supervisor and the members of group "000".
bool CurrentUserIsAdministrator(const UsersTables& t);
// Tells an editor who is not an administrator that he may not change his own rights: a stop box titled
// "Acceso denegado"; false.
bool RefuseOwnRights();

}  // namespace kx::users
