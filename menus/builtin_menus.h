#pragma once
// The built-in submenus a menu table places with its rows of types 4, 5 and 6: the windows of the MDI frame,
// help, and the online service. Their items take the registry's slots after the table's last record; named
// items record their name with full access. Actions of other libraries are reached by name, so an item whose
// function is not registered is disabled.

#include "platform/rt/value.h"

namespace kx::kit {
class TMenu;
}

namespace kx::menus {

class MenuAssembly;

void AddWindowMenu(MenuAssembly& menu);
void AddHelpMenu(MenuAssembly& menu);
void AddOnlineMenu(MenuAssembly& menu);

// "Cerrar todas": ends the host's listing windows (class "TWINOWN"), then closes every MDI child of the
// window that owns oMenu. Nothing when the option is refused.
void WLCLOSEALLLISTINGWINDOWS(kit::TMenu* oMenu);

}  // namespace kx::menus
