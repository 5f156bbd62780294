#pragma once
// The main menu from the edition's menu table: one row per submenu header, item, separator, end of submenu or
// place of a built-in submenu; items enabled by the logged-in user's access string in Usuarios.dbf, one
// character per row. Each build fills the option registry (option_registry.h).

#include <memory>
#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TMenu;
}

namespace kx::menus {

struct MenuRequest {
    bool lWindowMenu = false;
    bool lHelpMenu = false;
    rt::Value aExtra{};                     // accepted and not used
    std::optional<std::string> cMenuDbf{};  // nothing: the edition's table
    int nAccessSet = 1;
};

// "MenuWinZ" in the largest edition, "MenuWinM" outside the smallest, "MenuWinL" in the smallest.
std::string EditionMenuTable();

// Stores the access set, empties the registry, builds and keeps the menu.
std::shared_ptr<kit::TMenu> OMENUINIT(const MenuRequest& request = {});
// The same build for a change of user, then the host main window shows the new menu; the old one is ended.
// When Usuarios cannot be read the working menu and registry stay.
std::shared_ptr<kit::TMenu> RELOADMENU(const MenuRequest& request = {});
// The build itself, with the stored access set; the registry is filled by it.
std::shared_ptr<kit::TMenu> OMAKEMENU(const MenuRequest& request = {});

}  // namespace kx::menus
