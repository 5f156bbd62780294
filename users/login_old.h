#pragma once
// The older login dialog: the users in a list with their logged-in mark, hot keys on the list, freeing and
// locating a user. Same checks, logging and result as the current login.

#include <string>

#include "platform/rt/value.h"
#include "users/login.h"

namespace kx::kit {
class TDialog;
class TWBrowse;
}  // namespace kx::kit

namespace kx::users {

bool LIDENTIFICAOLD(const LoginRequest& request = {});

// What the list's keys act on.
struct OldLoginKeys {
    kit::TDialog& oDlg;
    kit::TWBrowse& oBrowse;
    bool& lDone;   // identified
    int& nFailed;  // wrong passwords of this dialog
    int nTries;
    rt::Value cTyped;
};
// A key typed in the list (small letters as capitals): Enter to the next control, A identify, C close, L and
// R free the user, B locate. False when the key is not one of these.
bool ACTIDENTIF(unsigned nKey, OldLoginKeys& k);

// The login's own: they act on the login's users alias.
namespace login {
// Frees the current user row (a lock within a second), then focuses and refreshes the list when given.
void GETFREE(kit::TWBrowse* oBrowse);
// The locate dialog 20018 over the list.
void UDBLUSER(kit::TWBrowse* oBrowse);
}  // namespace login

}  // namespace kx::users
