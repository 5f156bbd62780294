#pragma once
// The button bar of the agenda's and the planner's list windows: the buttons made through the host's
// NEWBAR2010, the list's double click pressing "Modificar", its right click opening the bar's menu and its
// hot letters.

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/actions.h"

namespace kx::kit {
class TBar;
class TWBrowse;
}  // namespace kx::kit

namespace kx::agenda {

struct ListButton {
    const char* cBitmap;
    std::string cToolTip;
    std::string cCaption;
    kit::Action bAction;
    const char* cAction;  // the action written as an expression
    bool lDataChange;     // enabled only with full access
    bool lGroup = false;
};

// An action that runs only while the table of the alias (looked up when pressed) stands on a row.
kit::Action OnRow(kit::TWBrowse* oBrw, std::function<std::string()> cAlias,
                  std::function<void(kit::TWBrowse&)> action);

// The buttons in their order on the bar; with full access (lFull) a double click on the list presses
// "Modificar"; a right click opens the bar's menu; keys act by the hot letters cKeys.
void BuildListBar(kit::TBar& oBar, kit::TWBrowse& oList, const std::vector<ListButton>& aButtons, bool lFull,
                  const std::string& cKeys);

}  // namespace kx::agenda
