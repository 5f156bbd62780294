#pragma once
// Locating a user in a list of Usuarios by code or by name, key by key: the users window's dialog (20076)
// and the older login's (20018).

#include <string>

namespace kx::kit {
class TGet;
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::users {

struct LocateStyle {
    int nResource = 20076;
    // The older login's: the title names the order, codes are typed as "X!X!" and sought as typed.
    bool lLoginVariant = false;
};

// The dialog over the alias shown by the list; the list follows each key and gets the focus back.
void UDBLUSER(const std::string& cAlias, kit::TWBrowse* oList, const LocateStyle& style = {});

// What the dialog's edit and choice act on.
struct LocateState {
    std::string cAlias;
    kit::TWBrowse* oList = nullptr;
    kit::TGet* oGet = nullptr;
    kit::TWindow* oLabel = nullptr;  // text 99, the users window's only
    kit::TWindow* oDlg = nullptr;
    LocateStyle style{};
    int nOrder = 1;  // 1 code, 2 name
};

// The choice changed: the edit emptied, the label and the order set, the list refreshed, the edit focused.
void CHGGET(LocateState& state);
// One key typed in the edit: seeks what was typed up to the cursor and the key; false refuses the key.
bool LKEYPUSHUSER(LocateState& state, unsigned nKey);

}  // namespace kx::users
