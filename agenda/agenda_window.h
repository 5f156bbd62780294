#pragma once
// The agenda's list window: the option opened from the menu, its tables opened together as a view, the
// list of cards with its button bar, and its closing.

#include <string>

#include "platform/rt/value.h"

namespace kx::kit {
class TWBrowse;
}

namespace kx::agenda {

// Opens the agenda window. aParams[1] is the key given to imported accounts. With both flags the agenda
// takes accounts.
void AGENDA(bool lAccounts = false, const rt::Value& aParams = {}, bool lEmployees = false);
// Builds and shows the list window over the open view.
void BRWAGENDA(int nMenuPos, bool lAccounts, bool lEmployees, int nView);
// The window's closing step: the list leaves its table, the view closes and the option is unchecked.
bool LCLSWNDAGENDA(kit::TWBrowse& oBrw, int nMenuPos, int nView);

}  // namespace kx::agenda
