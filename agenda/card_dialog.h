#pragma once
// The card dialog (20002) that adds, modifies or shows one agenda row, the two ways it stores the row, and
// the deletion of the current row.

#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {
class TWBrowse;
}
namespace kx::ui {
class TGetTitle;
}

namespace kx::agenda {

void ADDFICHA(kit::TWBrowse& oBrw, bool lAccounts);
void MODFICHA(kit::TWBrowse& oBrw, bool lAccounts);
void ZOOFICHA(kit::TWBrowse& oBrw, bool lAccounts);
// Store the card's values (in the table's field order, lSelect left out) as a new row or over the current
// one; the titled fields drop their titles first. False when the row could not be appended or locked.
bool APPFICHA(kit::TWBrowse& oBrw, const std::vector<ui::TGetTitle*>& aGets, std::vector<rt::Value>& aValues);
bool SAVFICHA(kit::TWBrowse& oBrw, const std::vector<ui::TGetTitle*>& aGets, std::vector<rt::Value>& aValues);
// Deletes the current row once it is locked and the user confirmed.
void DELFICHA(kit::TWBrowse& oBrw);

}  // namespace kx::agenda
