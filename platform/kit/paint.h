#pragma once
// Painting entry points for back ends. The kit paints a top-level window's client area (background, the
// window's own drawing, then its controls in creation order, each clipped to itself) onto a Canvas.

#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;
class Canvas;

// Paints the part `clip` (client coordinates) of the client area; the canvas origin is the client area's
// top left. After the first paint of a dialog its start action is queued.
void PaintClient(TWindow& topLevel, Canvas& canvas, const Rect& clip);
// Paints the whole window, frame and caption included, in the classic look; the canvas origin is the
// window's top left. For back ends that have no native decorations (headless) and for window captures.
void PaintWindow(TWindow& topLevel, Canvas& canvas);
// Paints the window's menu bar (nothing without one) as wide as the client area and MenuBarHeight high;
// the canvas origin is the bar's top left. For back ends whose native frame leaves the bar to the kit.
void PaintMenuBar(TWindow& topLevel, Canvas& canvas);
// Paints any window's client area with everything inside it, origin at its top left: the kit's own painting
// of a control, for captures.
void PaintSubtree(TWindow& window, Canvas& canvas);

}  // namespace kx::kit
