#pragma once
// TComboBoxEx: a drop-down list whose open list shows, beside the item under the mouse, a tooltip with the
// item's whole text when that text is wider than the list. TLbxCombo takes over the open list's window for
// this (Link) the first time the list opens.

#include <memory>
#include <string>

#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/timer.h"

namespace kx::ui {

class TLbxCombo : public kit::TListBox {
  public:
    std::shared_ptr<kit::TWindow> oToolTip;  // made once, hidden between uses
    std::shared_ptr<kit::TWindow> oSay;      // the text inside it
    int nLast = -1;                          // the item the tooltip was shown for
    std::shared_ptr<kit::TTimer> oTimer;     // the check while a tooltip shows
    bool lOver = true;

    ~TLbxCombo() override;
    std::string ClassName() const override { return "TLBXCOMBO"; }
    void ListDataMembers(kit::DataMembers& a) const override;
    // Shows the selected item's whole text beside it when the list is too narrow for it; 0.
    int ShowToolTip();
    kit::LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
    // Hides the tooltip once the mouse is outside the list and the tooltip, or the list is gone; 0.
    int CheckToolTip();
    int HideToolTip();
    kit::LResult Destroy() override;
};

class TComboBoxEx : public kit::TComboBox {
  public:
    static int nLbxId;  // the ids of the bound lists, shared by every combo

    std::shared_ptr<TLbxCombo> oLbx;
    bool lShowTooltip = false;
    std::string cLastValue;
    bool lOpenList = false;
    int nOpenItem = -1;
    int nCloseItem = -1;

    std::string ClassName() const override { return "TCOMBOBOXEX"; }
    void ListDataMembers(kit::DataMembers& a) const override;
    // Empty while the open list shows, else the combo's value.
    std::string GetToolTip() const override;
    kit::LResult HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) override;
};

}  // namespace kx::ui
