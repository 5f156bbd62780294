#pragma once
// A plain single-choice list ("LISTBOX" look): one line per item, the chosen one highlighted, chosen with
// the mouse or the arrow, Home and End keys. Enough for the print dialogs until the kit has its own list box.

#include <string>
#include <vector>

#include "platform/kit/control.h"

namespace kx::print {

class ChoiceList : public kit::TControl {
  public:
    std::vector<std::string> aItems;  // CP1252
    int nAt = -1;                     // 0-based; -1: none
    kit::Action bChange;

    ChoiceList& New(int nRow, int nCol, int nWidth, int nHeight, std::vector<std::string> aItems,
                    kit::TWindow* oWnd, int nId);
    std::string ClassName() const override { return "TCHOICELIST"; }
    std::string WinClassName() const override { return "LISTBOX"; }
    unsigned GetDlgCode(unsigned nKey) override;
    kit::LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    kit::LResult KeyDown(unsigned nKey, unsigned nFlags) override;
    void Paint() override;
    void Select(int nItem);
    // The point of an item's line, for scripts that click it.
    kit::Point ItemPoint(int nItem) const;

  private:
    int lineHeight() const;
    int first_ = 0;  // the first line shown
};

}  // namespace kx::print
