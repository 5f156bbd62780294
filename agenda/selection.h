#pragma once
// Which cards get labels (lSelect): marked by hand in a check list (dialog 20005), or by a filter over a key
// range and texts contained in the card's fields (dialog 20050), which rewrites every card's mark.

#include <string>

namespace kx::kit {
class TDialog;
class TWBrowse;
}  // namespace kx::kit

namespace kx::agenda {

// The criteria of the filter; empty ones admit every card.
struct LabelCriteria {
    std::string cFrom{}, cTo{};  // the key range
    std::string cName{}, cNif{}, cAddress{}, cTown{}, cProvince{}, cPostalCode{}, cSubAccount{};
};

bool LABELFILTER(kit::TDialog* oDlg);
bool LFILTRO(kit::TWBrowse& oBrw);
// Marks exactly the cards that meet the criteria; false when the user gave up waiting for a locked card
// (the cards before it keep their new mark).
bool ApplyLabelFilter(kit::TWBrowse* oBrw, const LabelCriteria& c);

}  // namespace kx::agenda
