#pragma once
// The user dialog of the users window: add (1), modify (2) and view (3) a user, with the rights of the user
// who edits, the group's expiry settings inherited, and the password defined through DEFPASS.

#include <string>
#include <vector>

namespace kx::kit {
class TDialog;
class TWindow;
}  // namespace kx::kit

namespace kx::users {

struct UsersWindow;
struct UserValues;

// Dialog 20077 (smallest edition 20078) over the selected row or a new user; false when refused.
bool LINSMODUSER(UsersWindow& window, int nMode);

// The dialog's policy controls: state (140, 150), change at next login (160), expiry (170), validity (180),
// warning (190).
struct PolicyControls {
    kit::TWindow* aState[2] = {};
    kit::TWindow* oChange = nullptr;
    kit::TWindow* oExpires = nullptr;
    kit::TWindow* oValidity = nullptr;
    kit::TWindow* oWarning = nullptr;
};

// Copies the group's expiry settings into the values when the group changed (or lFromCheck): nothing while
// the policy controls are disabled. cPrevGroup remembers the group seen last.
void LHEREDA(UserValues& values, const PolicyControls& controls, const std::string& cGroupsAlias,
             bool lFromCheck, std::string& cPrevGroup);
// Disables the policy controls and paints expiry, validity and warning in the disabled colours.
void HIDECTRLUSERS(const PolicyControls& controls);

}  // namespace kx::users
