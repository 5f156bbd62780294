#pragma once
// The "User32" menu functions a program calls by name (os::callNative), over the kit's menus: GetMenu,
// SetMenu (a window's menu replaced), DrawMenuBar, GetMenuItemCount, GetMenuInfo and SetMenuInfo (MENUINFO,
// 28 bytes: the background brush, MIM_BACKGROUND 2, also given to the sub-menus with MIM_APPLYTOSUBMENUS
// 0x80000000), GetMenuItemInfoA and SetMenuItemInfoA by position or by command (MENUITEMINFO, 44 bytes, or
// 48 with the item's bitmap, MIIM_BITMAP 0x80; writing an item back measures the menu again). Records
// carry their size in their first four bytes; a record of another size, an unknown handle or item fails
// (0, or -1 for the count). A program registers them once at start.

namespace kx::kit {

void RegisterUser32MenuFunctions();

}  // namespace kx::kit
