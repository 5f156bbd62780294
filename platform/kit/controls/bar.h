#pragma once
// TBar: a button bar along one side of a window (nMode 1 top, 2 left, 3 right, 4 bottom) or floating over
// it where it was put, as long as its controls make it (5). It holds picture buttons (TBtnBmp, nBtnWidth x
// nBtnHeight) and other controls (combo boxes keep their own width) in aControls, laid end to end; a button
// with lGroup starts a group after a gap with an etched line. The bar takes its window's slot for its side
// (oBar, oLeft, oRight, oBottom), and the window's Resize lays it out; a window's oBar can be swapped for
// another bar.

#include <memory>

#include "platform/kit/control.h"

namespace kx::kit {

class TBar : public TControl {
  public:
    int nMode = 1;
    int nBtnWidth = 25;
    int nBtnHeight = 27;
    bool l3D = true;

    // DEFINE BUTTONBAR OF oWnd SIZE nBtnWidth, nBtnHeight [3D] [TOP|LEFT|RIGHT|BOTTOM|FLOAT]
    TBar& New(TWindow* oWnd, int nBtnWidth = 25, int nBtnHeight = 27, bool l3D = true, int nMode = 1);

    std::string ClassName() const override { return "TBAR"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TBar"; }
    bool lVertical() const { return nMode == 2 || nMode == 3; }
    // The bar's height (top, bottom, floating) or width (sides).
    int Thickness() const;
    // Places the controls along the bar; after adding or hiding controls.
    void Arrange();
    // GetCoors: the bar's rectangle in its window.
    Rect GetCoors() const { return GetRect(); }
    // The classic look draws the plain 3-D bar; the house look a light band with flat buttons.
    void EraseBackground(Canvas& hDC) override;
    void Paint() override;
};

}  // namespace kx::kit
