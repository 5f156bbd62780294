#pragma once
// Design mode (a control's lDrag): the control shows eight sizing dots on its edges, the mouse drags it by
// its body and sizes it by a dot, and its own click handling stays out of the way. Sizes never go below 0.

#include "platform/kit/geometry.h"

namespace kx::kit {

class Canvas;
class TWindow;

inline constexpr int kSizingDotSize = 6;
// Dot nDot (0 top left, then clockwise: top, top right, right, bottom right, bottom, bottom left, left) of a
// rectangle, inside it.
Rect SizingDot(const Rect& rect, int nDot);
// The dots of `rect`, in the canvas's coordinates.
void PaintSizingDots(Canvas& canvas, const Rect& rect);
// A mouse message (client coordinates) that reaches a control in design mode: true when design mode took it.
bool DesignModeMouse(TWindow& control, unsigned nMsg, int nRow, int nCol);

}  // namespace kx::kit
