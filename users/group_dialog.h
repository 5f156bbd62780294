#pragma once
// The group dialog and the groups window's actions on one group: add, modify (offering to pass the new
// settings on to the group's users), delete (never "000" nor a group in use) and pick for the user dialog.

#include "users/window_tables.h"

namespace kx::kit {
class TGet;
class TWBrowse;
}  // namespace kx::kit

namespace kx::users {

inline constexpr int kGroupAdd = 1;
inline constexpr int kGroupModify = 2;
inline constexpr int kGroupDelete = 3;
inline constexpr int kGroupPick = 4;

// oList is the groups list; oGet the user dialog's group field, which mode 4 fills. True.
bool LINSMODGRP(const UsersTables& t, kit::TWBrowse& oList, int nMode, kit::TGet* oGet = nullptr);

}  // namespace kx::users
