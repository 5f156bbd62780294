#pragma once
// The buttons that act for a list: the bar of the agenda's and the planner's list windows (made through the
// host's NEWBAR2010, the list's double click pressing "Modificar", its right click opening the bar's menu,
// its hot letters), and the picture buttons of the dialogs with a list (label formats, card selection).

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/actions.h"
#include "ui/hot_keys.h"

namespace kx::kit {
class TBar;
class TDialog;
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

struct DialogListButton {
    int nId;
    std::string cBitmap1;  // up and down pictures
    std::string cBitmap2;
    std::string cToolTip;
    std::string cCaption;
    kit::Action bAction;
};

// The dialog's picture buttons, in order; a double click on the list presses button nDoubleClick (from 0),
// a right click opens the buttons' menu and keys act by the hot letters cKeys.
ui::Controls BindDialogListButtons(kit::TDialog& oDlg, kit::TWBrowse& oList,
                                   const std::vector<DialogListButton>& aButtons, const std::string& cKeys,
                                   std::size_t nDoubleClick);

}  // namespace kx::agenda
