/*
 * Drives design-mode editing of a child control. A left press picks a sizing dot or the body and
 * records the drag in one shared Drag. Each later mouse move recomputes the rectangle from that
 * recorded start rather than from the last move. Release clears the record. Points are taken in
 * the parent's client coordinates, so they stay comparable while the control itself moves under
 * the mouse.
 */
#include "platform/kit/design_mode.h"

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/messages.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// The control being dragged: which dot (-1: its body), where the mouse went down and the rectangle then,
// both in its parent's client coordinates.
struct Drag {
    Handle hWnd = 0;
    int nDot = -1;
    Point start;
    Rect startRect;
};

Drag& drag() {
    static Drag current;
    return current;
}

// Adds the control's position and its client origin to the client-relative point.
Point inParent(const TWindow& control, int nRow, int nCol) {
    Point origin = control.ClientOrigin();
    return {control.nLeft + origin.x + nCol, control.nTop + origin.y + nRow};
}

// Dots 0, 6 and 7 form the left column; the top and bottom tests follow the same clockwise
// numbering.
bool movesLeft(int nDot) {
    return nDot == 0 || nDot == 6 || nDot == 7;
}
bool movesRight(int nDot) {
    return nDot >= 2 && nDot <= 4;
}
bool movesTop(int nDot) {
    return nDot >= 0 && nDot <= 2;
}
bool movesBottom(int nDot) {
    return nDot >= 4 && nDot <= 6;
}

// The rectangle after the mouse went (dx, dy) from where it went down: the body moves it, a dot moves its
// edges, never past the opposite edge.
Rect dragged(const Drag& d, int dx, int dy) {
    if (d.nDot < 0) return d.startRect.offset(dx, dy);
    Rect r = d.startRect;
    // Clamping at the opposite edge keeps width and height at zero or above: left 10, right 50 and
    // dx 60 give left 50.
    if (movesLeft(d.nDot)) r.left = std::min(r.left + dx, r.right);
    if (movesRight(d.nDot)) r.right = std::max(r.right + dx, r.left);
    if (movesTop(d.nDot)) r.top = std::min(r.top + dy, r.bottom);
    if (movesBottom(d.nDot)) r.bottom = std::max(r.bottom + dy, r.top);
    return r;
}

}  // namespace

Rect SizingDot(const Rect& rect, int nDot) {
    // A dot that moves neither side is centred: width 40 at left 0 gives left (40 - 6) / 2 = 17.
    int left = movesLeft(nDot)    ? rect.left
               : movesRight(nDot) ? rect.right - kSizingDotSize
                                  : rect.left + (rect.width() - kSizingDotSize) / 2;
    int top = movesTop(nDot)      ? rect.top
              : movesBottom(nDot) ? rect.bottom - kSizingDotSize
                                  : rect.top + (rect.height() - kSizingDotSize) / 2;
    return Rect::fromSize(top, left, kSizingDotSize, kSizingDotSize);
}

void PaintSizingDots(Canvas& canvas, const Rect& rect) {
    for (int nDot = 0; nDot < 8; ++nDot)
        canvas.FillRect(SizingDot(rect, nDot), 0);
}

bool DesignModeMouse(TWindow& control, unsigned nMsg, int nRow, int nCol) {
    if (!control.lDrag || !control.IsChild()) return false;
    Point at = inParent(control, nRow, nCol);
    Drag& d = drag();
    switch (nMsg) {
        case WM_LBUTTONDOWN: {
            Rect rect = control.GetRect();
            int nDot = 0;
            // The first dot containing the press wins; when no dot contains it, nDot is 8 and the
            // drag is of the body (-1).
            while (nDot < 8 && !SizingDot(rect, nDot).contains(at))
                ++nDot;
            d = {control.hWnd, nDot < 8 ? nDot : -1, at, rect};
            return true;
        }
        case WM_MOUSEMOVE: {
            // Only the control that took the press follows the mouse; other controls leave the
            // move to their own handling.
            if (d.hWnd != control.hWnd) return false;
            Rect r = dragged(d, at.x - d.start.x, at.y - d.start.y);
            control.Move(r.top, r.left, r.width(), r.height());
            return true;
        }
        case WM_LBUTTONUP:
            d = {};
            return true;
        // Taken so that a double click never reaches the control's own click handling.
        case WM_LBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

}  // namespace kx::kit
