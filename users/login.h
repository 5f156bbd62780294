#pragma once
// The login: the identification dialog with the list of users and a password, the tries of each user's row,
// the expiry and forced change of passwords, the Supervisor's security question, every outcome in the
// incident log, and on success the current-user record filled and the host told.

#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TWindow;
}

namespace kx::users {

struct LoginRequest {
    bool lShowDialog = true;
    std::string cVersionDbf{};  // "" for the edition's own version table in the start folder
    std::string cBitmap{};      // shown only by the older dialog
    bool lCreate = false;       // create the user tables of a new installation
    bool lTouch = false;
};

// True when a user was identified. Without the dialog, only a user already identified in this process is.
bool LIDENTIFICA(const LoginRequest& request = {});

// Validation of the password field: refreshes it and accepts.
bool LPASSWORD(kit::TWindow* oGet);

}  // namespace kx::users
