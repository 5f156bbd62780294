#pragma once
// TKXScrllBar: the kit's scroll bar made as a pair of scroll buttons: never a tab stop.

#include "platform/kit/controls/scroll_bar.h"

namespace kx::ui {

class TKXScrllBar : public kit::TScrollBar {
  public:
    TKXScrllBar& New(int nRow = 0, int nCol = 0, int nMin = 0, int nMax = 0, int nPgStep = 1,
                     bool lVertical = true, kit::TWindow* oWnd = nullptr, int nWidth = 0, int nHeight = 0,
                     kit::Action bUpAction = nullptr, kit::Action bDownAction = nullptr,
                     kit::Action bPgUp = nullptr, kit::Action bPgDown = nullptr, bool lDesign = false);
    std::string ClassName() const override { return "TKXSCRLLBAR"; }
};

}  // namespace kx::ui
