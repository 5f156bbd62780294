#pragma once
// The option registry a menu build fills: for slot n (the menu-table row of record n, or a built-in item
// after the table's last record) the menu item, the option's name and the user's access character ("2" full,
// "1" read only, "0" none). Option functions find their slot by name to refuse access (LCHKMENU,
// CACCESOMENU), to keep one window per option (its item is checked while the window is open) and to run alone
// (LFREEMENU).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::kit {
class TMenu;
class TMenuItem;
class TWindow;
}  // namespace kx::kit

namespace kx::menus {

inline constexpr std::size_t kRegistrySlots = 255;

// What one build records, kept apart until it is put in place.
struct OptionTables {
    OptionTables();
    rt::Value aItems;   // menu item objects
    rt::Value aNames;   // trimmed option names
    rt::Value aAccess;  // access characters
    // Records a slot; slots past the registry's size are not recorded.
    void Record(std::size_t nSlot, std::shared_ptr<kit::TMenuItem> item, std::optional<std::string> cName,
                std::optional<std::string> cAccess);
};

// The registry tables themselves (shared, not copies) and the menu built last.
rt::Value AGETMENU();
rt::Value AMNUNAMES();
rt::Value AMNUREADO();
std::shared_ptr<kit::TMenu> OGETMENU();
// Puts a build's tables and menu in place (the shared tables keep their identity).
void InstallOptions(const OptionTables& tables, std::shared_ptr<kit::TMenu> menu);
// Empties the three tables.
void EmptyOptions();

// The access-set number (1 to 4); a number outside that range is refused.
int KX_NACCESO(std::optional<int> n = std::nullopt);

// The first slot whose name is cOption, else the first whose name begins with it; 0 for none or an empty
// option name.
int OptionSlot(std::string_view cOption);
// The item of a slot, nullptr when it has none.
std::shared_ptr<kit::TMenuItem> OptionItem(int nSlot);

// The first line of every option function: whether the option may run now; nPos becomes its slot. When the
// option's window is open already, bEndWindow (the caller's way to end it) runs instead.
bool LCHKMENU(std::string_view cOption, int& nPos, const std::function<void()>& bEndWindow = {});
// Tells the logged-in user that the option is not accessible to him.
void RefuseOption();
std::string CACCESOMENU(std::string_view cOption);
bool LFREEMENU();

// Checks or unchecks the item of a slot (the option's window opened or closed).
void CheckOption(int nSlot, bool lOn);

}  // namespace kx::menus
