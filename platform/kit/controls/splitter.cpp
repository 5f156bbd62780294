/*
 * Moves a bar between two groups of sibling controls and resizes the groups so they meet it. New
 * stores the groups and the cursor, then creates the bar in its window. A drag runs in three
 * steps: LButtonDown records where in the bar the mouse took hold, each MouseMove calls
 * SetPosition, and LButtonUp ends the drag. SetPosition always clamps through limits() before
 * moving anything. AdjClient and AdjRight stretch the bar and the groups again after the window's
 * client area has changed.
 */
#include "platform/kit/controls/splitter.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/canvas.h"
#include "platform/kit/icon.h"

namespace kx::kit {
namespace {

// A vertical bar slides left and right, so it gets the west-east sizing cursor, and a horizontal
// bar gets the north-south one. Both cursors are function-local statics, built on first use and
// shared by every splitter.
const std::shared_ptr<TCursor>& cursorFor(bool lVertical) {
    static const auto sideways = TCursor::Shape(CursorShape::SizeWE);
    static const auto upDown = TCursor::Shape(CursorShape::SizeNS);
    return lVertical ? sideways : upDown;
}

}  // namespace

TSplitter& TSplitter::New(int nRow, int nCol, bool lNewVertical, std::vector<std::shared_ptr<TWindow>> aPrev,
                          std::vector<std::shared_ptr<TWindow>> aHind, TWindow* oWnd, int nNewWidth,
                          int nNewHeight) {
    lVertical = lNewVertical;
    aPrevCtrls = std::move(aPrev);
    aHindCtrls = std::move(aHind);
    oCursor = cursorFor(lVertical);
    if (oWnd) nClrPane = oWnd->nClrPane;
    // Negative sizes become 0 before the bar is created.
    CreateIn(oWnd, nRow, nCol, std::max(0, nNewWidth), std::max(0, nNewHeight), WS_VISIBLE);
    return *this;
}

std::pair<int, int> TSplitter::limits() const {
    int low = 0;
    // Without a window the upper bound starts at 0, so the bar can only be clamped to low.
    int high = oWnd ? (lVertical ? oWnd->GetCliRect().width() : oWnd->GetCliRect().height()) : 0;
    int thickness = lVertical ? nWidth() : nHeight();
    // Example: a control before the bar at left 0 with nMinSize 10 gives low 10. A control after
    // it ending at 300, with a 4-pixel bar in a 400-wide client area, gives high 286.
    for (auto& control : aPrevCtrls)
        low = std::max(low, (lVertical ? control->nLeft : control->nTop) + nMinSize);
    for (auto& control : aHindCtrls)
        high = std::min(high, (lVertical ? control->nRight : control->nBottom) - nMinSize - thickness);
    // When the groups leave no room, high is raised to low so std::clamp gets a valid range and
    // the bar sits at low.
    return {low, std::max(low, high)};
}

void TSplitter::SetPosition(int nPos) {
    auto [low, high] = limits();
    nPos = std::clamp(nPos, low, high);
    int thickness = lVertical ? nWidth() : nHeight();
    // Controls before the bar keep their left (or top) and end where the bar now starts; a size
    // never goes below 0.
    for (auto& control : aPrevCtrls) {
        if (lVertical)
            control->Move(control->nTop, control->nLeft, std::max(0, nPos - control->nLeft),
                          control->nHeight());
        else
            control->Move(control->nTop, control->nLeft, control->nWidth(),
                          std::max(0, nPos - control->nTop));
    }
    for (auto& control : aHindCtrls) {
        // Controls after the bar start just past its thickness and keep their right (or bottom)
        // edge, which is read before each control moves.
        int start = nPos + thickness;
        if (lVertical)
            control->Move(control->nTop, start, std::max(0, control->nRight - start), control->nHeight());
        else
            control->Move(start, control->nLeft, control->nWidth(), std::max(0, control->nBottom - start));
    }
    // The bar itself moves last, to the clamped position, along its one axis only.
    if (lVertical)
        Move(nTop, nPos);
    else
        Move(nPos, nLeft);
}

void TSplitter::AdjClient() {
    if (!oWnd) return;
    Rect client = oWnd->GetCliRect();
    // Vertical: the bar and the controls before it reach down to the client area's bottom, and the
    // controls after it reach across to its right edge.
    if (lVertical) {
        Move(nTop, nLeft, nWidth(), std::max(0, client.bottom - nTop));
        for (auto& control : aPrevCtrls)
            control->Move(control->nTop, control->nLeft, control->nWidth(),
                          std::max(0, client.bottom - control->nTop));
        for (auto& control : aHindCtrls)
            control->Move(control->nTop, control->nLeft, std::max(0, client.right - control->nLeft),
                          control->nHeight());
    } else {
        // Horizontal: only the bar and the controls after it change here; the controls before the
        // bar keep their size.
        Move(nTop, nLeft, std::max(0, client.right - nLeft), nHeight());
        for (auto& control : aHindCtrls)
            control->Move(control->nTop, control->nLeft, control->nWidth(),
                          std::max(0, client.bottom - control->nTop));
    }
}

void TSplitter::AdjRight() {
    // Does nothing for a vertical splitter or a bar without a window.
    if (!oWnd || lVertical) return;
    Rect client = oWnd->GetCliRect();
    Move(nTop, nLeft, std::max(0, client.right - nLeft), nHeight());
    for (auto* group : {&aPrevCtrls, &aHindCtrls})
        for (auto& control : *group)
            control->Move(control->nTop, control->nLeft, std::max(0, client.right - control->nLeft),
                          control->nHeight());
}

LResult TSplitter::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // The offset is the mouse's distance from the bar's left (or top), in the bar's own
    // coordinates. While lDrag is set it is not recorded, so MouseMove leaves the bar where it is.
    if (!lDrag) dragOffset_ = lVertical ? nCol : nRow;
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TSplitter::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // The mouse stays with the bar while the button is down (the kit's capture); points are the bar's own.
    if (dragOffset_ >= 0 && (nKeyFlags & MK_LBUTTON))
        SetPosition(GetPosition() + (lVertical ? nCol : nRow) - dragOffset_);
    return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

LResult TSplitter::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    // Resetting to -1 ends the drag, so later moves without a new press leave the bar alone.
    dragOffset_ = -1;
    return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

void TSplitter::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    // The pane colour comes from the parent window when New had one, so the bar blends in; the
    // edge then gives it a raised look.
    canvas.FillRect(r, nClrPane);
    canvas.Edge(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void TSplitter::ListDataMembers(DataMembers& a) const {
    // The base members are listed first, then the splitter's own fields.
    TControl::ListDataMembers(a);
    a.Add("lVertical", lVertical);
    a.Add("aPrevCtrls", aPrevCtrls);
    a.Add("aHindCtrls", aHindCtrls);
    a.Add("nMinSize", nMinSize);
}

}  // namespace kx::kit
