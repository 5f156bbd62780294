#pragma once
// The groups window over GrpUser, opened by the users window, and the same list as the user dialog's group
// picker.

#include "users/window_tables.h"

namespace kx::kit {
class TGet;
class TWindow;
}  // namespace kx::kit

namespace kx::users {

// The key that opens the picker ("+", also what the "Lupa" picture passes).
inline constexpr int kPickerKey = 43;

// The groups window owned by oWnd; in picker mode (lSelect) only for nKey 43, choosing a group into oGet.
// False in picker mode (so the "+" is not typed into the field), true otherwise.
bool GRPUSER(const UsersTables& t, kit::TWindow* oWnd, bool lSelect = false, int nKey = 0,
             kit::TGet* oGet = nullptr);
// The groups window over its own view of the users, menu and groups tables, for a caller without the users
// window; false when they do not open.
bool GroupsWindowOnItsOwn(kit::TWindow* oWnd);

}  // namespace kx::users
