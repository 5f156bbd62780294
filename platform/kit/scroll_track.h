#pragma once
// The scroll bar that a list or a tree draws inside its own rectangle (the bar of WS_VSCROLL): an arrow box
// at each end and a thumb sized by the page, in the classic look, and which part of it a point hits.

#include "platform/kit/geometry.h"

namespace kx::kit {

class Canvas;

struct ScrollState {
    int nMin = 0;
    int nMax = 0;  // the last position
    int nPos = 0;
    int nPage = 1;  // positions shown at once
};

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

void DrawScrollTrack(Canvas& canvas, const Rect& bar, bool lVertical, const ScrollState& state);
ScrollPart HitScrollTrack(const Rect& bar, bool lVertical, const ScrollState& state, Point at);
// The position a thumb dragged to `at` stands for.
int ScrollPosAt(const Rect& bar, bool lVertical, const ScrollState& state, Point at);

}  // namespace kx::kit
