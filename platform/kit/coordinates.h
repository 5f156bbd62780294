#pragma once
// Points between a window's client area and the screen. A top-level window's rectangle is on the screen and
// its client area starts inside its frame; a child's rectangle is in its parent's client area.

#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;

Point ClientToScreen(TWindow& window, Point client);
Point ScreenToClient(TWindow& window, Point screen);
// The window's outer rectangle on the screen.
Rect WindowRectOnScreen(TWindow& window);

}  // namespace kx::kit
