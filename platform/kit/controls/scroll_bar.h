#pragma once
// TScrollBar: a stand-alone scroll bar ("SCROLLBAR"), vertical or horizontal, with a range, a page step, a
// position and the actions for line and page moves.

#include <cstdint>
#include <string>

#include "platform/kit/control.h"

namespace kx::kit {

class TScrollBar : public TControl {
  public:
    int nMin = 0;
    int nMax = 0;
    int nPgStep = 1;
    int nPos = 0;
    bool lVertical = true;
    Action bGoUp;
    Action bGoDown;
    Action bPageUp;
    Action bPageDown;

    // Default sizes 16 x 100 (vertical) or 100 x 17; the system's scroll-bar and window-text colours.
    TScrollBar& New(int nRow, int nCol, int nMin, int nMax, int nPgStep, bool lVertical, TWindow* oWnd,
                    int nWidth = 0, int nHeight = 0, Action bUpAction = nullptr, Action bDownAction = nullptr,
                    Action bPgUp = nullptr, Action bPgDown = nullptr);
    TScrollBar& ReDefine(int nId, int nMin, int nMax, int nPgStep, TWindow* oWnd, Action bUpAction = nullptr,
                         Action bDownAction = nullptr);

    std::string ClassName() const override { return "TSCROLLBAR"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "SCROLLBAR"; }
    void TakeResourceItem(const DialogItem& item) override { lVertical = (item.nStyle & SBS_VERT) != 0; }
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    void Paint() override;

    void SetRange(int nNewMin, int nNewMax);
    void SetPos(int nNewPos);
    int GetPos() const { return nPos; }
    void GoUp();
    void GoDown();
    void PageUp();
    void PageDown();
};

// A scroll bar's look in `r`: arrows at both ends and the thumb at nPos of nMin..nMax.
void PaintScrollBar(Canvas& canvas, const Rect& r, bool lVertical, std::int64_t nMin, std::int64_t nMax,
                    std::int64_t nPos, Colour nClrPane);
// Where PaintScrollBar puts the thumb (in r's coordinates), and the position that a thumb whose middle is
// nAlong pixels from the bar's start stands for.
Rect ScrollBarThumb(const Rect& r, bool lVertical, std::int64_t nMin, std::int64_t nMax, std::int64_t nPos);
std::int64_t ScrollBarPosAt(const Rect& r, bool lVertical, std::int64_t nMin, std::int64_t nMax, int nAlong);

}  // namespace kx::kit
