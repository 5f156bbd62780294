/*
 * Implements a scroll bar drawn by the control itself, as two arrow boxes and a thumb over the
 * pane colour. Position changes go through SetPos, which clamps to the range and repaints. The
 * arrow and page methods move the position first and then run the caller's action. Clicks are
 * sorted into the arrow or page areas by where they fall along the bar. The free functions
 * ScrollBarThumb, ScrollBarPosAt and PaintScrollBar share one layout from layOut, so the thumb is
 * drawn and hit-tested with the same geometry, and other controls can draw bars with them.
 */
#include "platform/kit/controls/scroll_bar.h"

#include <algorithm>

#include "platform/kit/canvas.h"

namespace kx::kit {
namespace {

void raisedBox(Canvas& canvas, const Rect& r) {
    canvas.FillRect(r, GetSysColor(COLOR_BTNFACE));
    canvas.Edge(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, 0xFFFFFF, GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace

TScrollBar& TScrollBar::New(int nRow, int nCol, int nNewMin, int nNewMax, int nNewPgStep, bool lNewVertical,
                            TWindow* oWnd, int nNewWidth, int nNewHeight, Action bUpAction,
                            Action bDownAction, Action bPgUp, Action bPgDown) {
    nMin = nNewMin;
    nMax = nNewMax;
    nPgStep = nNewPgStep;
    // Every new bar starts at its minimum.
    nPos = nNewMin;
    lVertical = lNewVertical;
    bGoUp = std::move(bUpAction);
    bGoDown = std::move(bDownAction);
    bPageUp = std::move(bPgUp);
    bPageDown = std::move(bPgDown);
    nClrPane = GetSysColor(COLOR_SCROLLBAR);
    nClrText = GetSysColor(COLOR_WINDOWTEXT);
    // The default size is 16 by 100 pixels vertical or 100 by 17 horizontal.
    if (nNewWidth <= 0) nNewWidth = lVertical ? 16 : 100;
    if (nNewHeight <= 0) nNewHeight = lVertical ? 100 : 17;
    CreateIn(oWnd, nRow, nCol, nNewWidth, nNewHeight, WS_VISIBLE | (lVertical ? SBS_VERT : SBS_HORZ));
    return *this;
}

TScrollBar& TScrollBar::ReDefine(int nCtlId, int nNewMin, int nNewMax, int nNewPgStep, TWindow* oWnd,
                                 Action bUpAction, Action bDownAction) {
    BindResource(nCtlId, oWnd);
    nMin = nNewMin;
    nMax = nNewMax;
    nPgStep = nNewPgStep;
    nPos = nNewMin;
    bGoUp = std::move(bUpAction);
    bGoDown = std::move(bDownAction);
    return *this;
}

void TScrollBar::SetRange(int nNewMin, int nNewMax) {
    nMin = nNewMin;
    nMax = nNewMax;
    // Re-applying the current position clamps it into the new range.
    SetPos(nPos);
}

void TScrollBar::SetPos(int nNewPos) {
    // An inverted range, where nMax is below nMin, pins the position to nMin. With a range of
    // 0..10, SetPos(15) gives 10.
    nPos = std::clamp(nNewPos, nMin, std::max(nMin, nMax));
    Refresh();
}

void TScrollBar::GoUp() {
    // The position moves before the action runs, so the action sees the new nPos.
    SetPos(nPos - 1);
    if (bGoUp) bGoUp();
}

void TScrollBar::GoDown() {
    SetPos(nPos + 1);
    if (bGoDown) bGoDown();
}

void TScrollBar::PageUp() {
    SetPos(nPos - nPgStep);
    if (bPageUp) bPageUp();
}

void TScrollBar::PageDown() {
    SetPos(nPos + nPgStep);
    if (bPageDown) bPageDown();
}

LResult TScrollBar::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    int along = lVertical ? nRow : nCol;
    int length = lVertical ? nHeight() : nWidth();
    int arrow = lVertical ? nWidth() : nHeight();
    // The arrow boxes are as long as the bar is thick. On a bar 16 wide and 100 tall, y below 16
    // scrolls up and y from 84 scrolls down. Between them, clicks above 50 page up and the rest
    // page down, by bar half rather than by thumb.
    if (along < arrow)
        GoUp();
    else if (along >= length - arrow)
        GoDown();
    else if (along < length / 2)
        PageUp();
    else
        PageDown();
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

namespace {

struct BarLayout {
    int arrow = 0;           // the arrow boxes' length, also the thumb's
    std::int64_t track = 0;  // where the thumb's start may lie, from `arrow` on
};

BarLayout layOut(const Rect& r, bool lVertical) {
    int arrow = lVertical ? r.width() : r.height();
    // The track is the length minus two arrow boxes and the thumb, never below 0. A bar 100 long
    // and 16 thick gives 52.
    return {arrow, std::max<std::int64_t>(0, (lVertical ? r.height() : r.width()) - 3 * arrow)};
}

}  // namespace

// Ranges past what a Windows bar holds (a "very long" list) are scaled, never counted.
Rect ScrollBarThumb(const Rect& r, bool lVertical, std::int64_t nMin, std::int64_t nMax, std::int64_t nPos) {
    BarLayout l = layOut(r, lVertical);
    // span is at least 1, so an empty range never divides by zero. The product is taken in 64
    // bits, so very long ranges scale instead of overflowing.
    std::int64_t span = std::max<std::int64_t>(1, nMax - nMin);
    // On a bar 100 long and 16 thick with range 0..100 and position 50, at is 16 + 50*52/100 = 42,
    // so the thumb spans 42..58.
    int at =
        l.arrow + static_cast<int>((std::clamp(nPos, nMin, std::max(nMin, nMax)) - nMin) * l.track / span);
    return lVertical ? Rect{r.top + at, r.left, r.top + at + l.arrow, r.right}
                     : Rect{r.top, r.left + at, r.bottom, r.left + at + l.arrow};
}

std::int64_t ScrollBarPosAt(const Rect& r, bool lVertical, std::int64_t nMin, std::int64_t nMax, int nAlong) {
    BarLayout l = layOut(r, lVertical);
    // With no room for the thumb to move, or an empty range, every point maps to the minimum.
    if (l.track <= 0 || nMax <= nMin) return nMin;
    // Half a thumb is subtracted so the point counts as the thumb's centre. The result is rounded
    // to the nearest position: nAlong 50 gives into 26 and position (2600+26)/52 = 50, the reverse
    // of the example above.
    std::int64_t into = std::clamp<std::int64_t>(nAlong - l.arrow - l.arrow / 2, 0, l.track);
    return nMin + (into * (nMax - nMin) + l.track / 2) / l.track;
}

void PaintScrollBar(Canvas& canvas, const Rect& r, bool lVertical, std::int64_t nMin, std::int64_t nMax,
                    std::int64_t nPos, Colour nClrPane) {
    canvas.FillRect(r, nClrPane);
    int arrow = layOut(r, lVertical).arrow;
    Rect first = lVertical ? Rect{r.top, r.left, r.top + arrow, r.right}
                           : Rect{r.top, r.left, r.bottom, r.left + arrow};
    Rect last = lVertical ? Rect{r.bottom - arrow, r.left, r.bottom, r.right}
                          : Rect{r.top, r.right - arrow, r.bottom, r.right};
    // The arrow boxes are plain raised boxes with no glyph drawn on them.
    raisedBox(canvas, first);
    raisedBox(canvas, last);
    raisedBox(canvas, ScrollBarThumb(r, lVertical, nMin, nMax, nPos));
}

void TScrollBar::Paint() {
    PaintScrollBar(*hDC, GetCliRect(), lVertical, nMin, nMax, nPos, nClrPane);
}

void TScrollBar::ListDataMembers(DataMembers& a) const {
    TControl::ListDataMembers(a);
    a.Add("nMin", nMin);
    a.Add("nMax", nMax);
    a.Add("nPgStep", nPgStep);
    a.Add("nPos", nPos);
    a.Add("lVertical", lVertical);
    a.Add("bGoUp", bGoUp);
    a.Add("bGoDown", bGoDown);
    a.Add("bPageUp", bPageUp);
    a.Add("bPageDown", bPageDown);
}

}  // namespace kx::kit
