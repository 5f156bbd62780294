#pragma once
// TSplitter: a bar between two groups of controls of a window. A vertical splitter (a bar across the
// window's width moved left and right) ends the controls before it (aPrevCtrls) at its left and starts the
// ones after it (aHindCtrls) at its right, keeping their far edges; a horizontal one does the same with
// tops and bottoms. Dragging it moves it, never closer than nMinSize to either group's far edge. AdjClient
// and AdjRight fit it to its window again after the window was resized.

#include <memory>
#include <vector>

#include "platform/kit/control.h"

namespace kx::kit {

class TSplitter : public TControl {
  public:
    bool lVertical = true;
    std::vector<std::shared_ptr<TWindow>> aPrevCtrls;
    std::vector<std::shared_ptr<TWindow>> aHindCtrls;
    int nMinSize = 10;

    TSplitter& New(int nRow, int nCol, bool lVertical, std::vector<std::shared_ptr<TWindow>> aPrevCtrls,
                   std::vector<std::shared_ptr<TWindow>> aHindCtrls, TWindow* oWnd, int nWidth, int nHeight);

    std::string ClassName() const override { return "TSPLITTER"; }
    void ListDataMembers(DataMembers& a) const override;
    std::string WinClassName() const override { return "TSPLITTER"; }
    LResult LButtonDown(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult MouseMove(int nRow, int nCol, unsigned nKeyFlags) override;
    LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override;
    void Paint() override;

    // Moves the bar (its left, or its top for a horizontal splitter, in the window's client area) and
    // resizes both groups.
    void SetPosition(int nPos);
    int GetPosition() const { return lVertical ? nLeft : nTop; }
    // The bar as long as the window's client area is high (vertical) or wide (horizontal), and the controls
    // after it to the client area's far edges.
    void AdjClient();
    // A horizontal splitter from its left to the client area's right edge, with its controls.
    void AdjRight();

  private:
    int dragOffset_ = -1;  // where in the bar the mouse holds it, while dragging
    // The farthest the bar may go: the groups' far edges less nMinSize.
    std::pair<int, int> limits() const;
};

}  // namespace kx::kit
