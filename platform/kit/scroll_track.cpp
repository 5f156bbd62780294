/*
 * Lays out, paints and hit-tests a scroll bar from its rectangle and a ScrollState. layOut
 * computes the two arrow boxes, the track between them and the thumb; DrawScrollTrack,
 * HitScrollTrack and ScrollPosAt each recompute that layout, so what is drawn and what is hit or
 * dragged agree.
 */
#include "platform/kit/scroll_track.h"

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/colour.h"

namespace kx::kit {
namespace {

struct Layout {
    Rect first, last, thumb;
    int trackStart = 0;
    int trackLength = 0;
    int thumbLength = 0;
};

Layout layOut(const Rect& bar, bool lVertical, const ScrollState& state) {
    Layout l;
    int arrow = lVertical ? bar.width() : bar.height();
    int length = lVertical ? bar.height() : bar.width();
    // Arrow boxes are square but capped at half the bar's length: on a bar 16 wide and 20 long
    // each arrow is 10 and the track is empty.
    arrow = std::min(arrow, length / 2);
    l.first = lVertical ? Rect::fromSize(bar.top, bar.left, bar.width(), arrow)
                        : Rect::fromSize(bar.top, bar.left, arrow, bar.height());
    l.last = lVertical ? Rect::fromSize(bar.bottom - arrow, bar.left, bar.width(), arrow)
                       : Rect::fromSize(bar.top, bar.right - arrow, arrow, bar.height());
    l.trackStart = (lVertical ? bar.top : bar.left) + arrow;
    l.trackLength = std::max(0, length - 2 * arrow);
    int span = std::max(0, state.nMax - state.nMin);
    int page = std::max(1, state.nPage);
    // Worked example: track 84, nMin 0, nMax 100, nPage 20 gives a thumb of 84*20/120 = 14; the
    // lower bound min(8, track) keeps a small thumb grabbable without exceeding a short track.
    l.thumbLength = std::clamp(l.trackLength * page / std::max(1, span + page), std::min(8, l.trackLength),
                               l.trackLength);
    int room = l.trackLength - l.thumbLength;
    // Continuing the example, nPos 50 with room 84 - 14 = 70 puts the thumb 50*70/100 = 35 past
    // trackStart.
    int at = l.trackStart +
             (span > 0 ? (std::clamp(state.nPos, state.nMin, state.nMax) - state.nMin) * room / span : 0);
    l.thumb = lVertical ? Rect::fromSize(at, bar.left, bar.width(), l.thumbLength)
                        : Rect::fromSize(bar.top, at, l.thumbLength, bar.height());
    return l;
}

void raised(Canvas& canvas, const Rect& r) {
    canvas.FillRect(r, GetSysColor(COLOR_BTNFACE));
    canvas.Edge(r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_BTNHIGHLIGHT),
                GetSysColor(COLOR_BTNSHADOW));
}

// A small black triangle pointing up, down, left or right in the middle of the box.
void arrow(Canvas& canvas, const Rect& box, bool lVertical, bool lForward) {
    int cx = box.left + box.width() / 2;
    int cy = box.top + box.height() / 2;
    for (int i = 0; i < 4; ++i) {
        // Rows narrow 7, 5, 3, 1 pixels when forward and widen 1, 3, 5, 7 otherwise, so forward
        // points down or right.
        int reach = lForward ? 3 - i : i;
        if (lVertical)
            canvas.FillRect({cy - 2 + i, cx - reach, cy - 1 + i, cx + reach + 1}, 0);
        else
            canvas.FillRect({cy - reach, cx - 2 + i, cy + reach + 1, cx - 1 + i}, 0);
    }
}

}  // namespace

void DrawScrollTrack(Canvas& canvas, const Rect& bar, bool lVertical, const ScrollState& state) {
    if (bar.empty()) return;
    Layout l = layOut(bar, lVertical, state);
    canvas.FillRect(bar, GetSysColor(COLOR_SCROLLBAR));
    raised(canvas, l.first);
    raised(canvas, l.last);
    arrow(canvas, l.first, lVertical, false);
    arrow(canvas, l.last, lVertical, true);
    // The thumb is drawn only when the range is non-empty and the track has length.
    if (state.nMax > state.nMin && l.trackLength > 0) raised(canvas, l.thumb);
}

ScrollPart HitScrollTrack(const Rect& bar, bool lVertical, const ScrollState& state, Point at) {
    if (!bar.contains(at)) return ScrollPart::None;
    Layout l = layOut(bar, lVertical, state);
    // Arrows are tested before the thumb and track.
    if (l.first.contains(at)) return ScrollPart::LineUp;
    if (l.last.contains(at)) return ScrollPart::LineDown;
    if (l.thumb.contains(at)) return ScrollPart::Thumb;
    int along = lVertical ? at.y : at.x;
    return along < (lVertical ? l.thumb.top : l.thumb.left) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollPosAt(const Rect& bar, bool lVertical, const ScrollState& state, Point at) {
    Layout l = layOut(bar, lVertical, state);
    int room = l.trackLength - l.thumbLength;
    // A thumb filling the track leaves nothing to drag, so the position is the minimum.
    if (room <= 0) return state.nMin;
    // The pointer is taken as the thumb's centre: with the example above, a point 42 into the
    // track gives 42 - 7 = 35 and 0 + 35*100/70 = 50.
    int along = (lVertical ? at.y : at.x) - l.trackStart - l.thumbLength / 2;
    return state.nMin + std::clamp(along, 0, room) * (state.nMax - state.nMin) / room;
}

}  // namespace kx::kit
