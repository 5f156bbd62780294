#pragma once
// Locating a row of the agenda's or the planner's list: the dialog (an order chosen by radio buttons 101
// on, the text in field 104, 550 seeks, 551 closes, the help button) and its seek.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kx::kit {
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::agenda {

struct LocateForm {
    int nDialog;
    std::vector<int> aEntryLengths;  // the blank text of each order, from order 1
    std::optional<int> nHelpId;
    bool lDisableOwner;  // the owner is disabled while the dialog is open
};

// The dialog over oOwner; accepting calls bSeek with the order and the text. The list takes the focus after.
void LocateDialog(const LocateForm& form, kit::TWindow* oOwner, kit::TWBrowse& oBrw,
                  const std::function<void(int, const std::string&)>& bSeek);

// Seeks cText (trimmed; in capitals for order 1) in order nOrder of the alias's table. Found: the list shows
// the row in that order; not found: an information box titled cTitle and the table goes back where it was.
bool SeekInList(kit::TWBrowse& oBrw, const std::string& cAlias, int nOrder, const std::string& cText,
                const std::string& cTitle);

}  // namespace kx::agenda
