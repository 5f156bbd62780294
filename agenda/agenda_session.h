#pragma once
// What the agenda keeps while its window is open: the aliases of its view's eight tables, the view, the
// window and its list, the listing's order and the key given to imported cards.

#include <memory>
#include <string>
#include <vector>

namespace kx::kit {
class TMdiChild;
class TWBrowse;
}  // namespace kx::kit

namespace kx::agenda {

// The view's tables, in their order.
enum ViewSlot {
    kSlotAgenda,
    kSlotFormatNames,
    kSlotFormatLines,
    kSlotFormatSheets,
    kSlotFonts,
    kSlotHost,  // SubCta with accounts, Trabaja with employees
    kSlotTowns,
    kSlotProvinces,
    kViewSlots
};

struct AgendaSession {
    std::vector<std::string> aAlias = std::vector<std::string>(kViewSlots);
    int nView = 0;
    int nListOrder = 1;  // of the printed listing: 1 name, 2 key, 3 postal code
    std::string cImportKey = " ";
    bool lAccounts = false;
    bool lEmployees = false;
    std::weak_ptr<kit::TMdiChild> oWnd;
    std::weak_ptr<kit::TWBrowse> oBrw;
};

AgendaSession& session();
// The alias of a slot of the open view ("" when none).
const std::string& AliasOf(ViewSlot nSlot);
// Back to a new process's state (every alias forgotten, nothing closed).
void resetSession();

}  // namespace kx::agenda
