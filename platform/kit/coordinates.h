#pragma once
// Points between a window's client area and the screen. A top-level window's client area is where the back
// end shows it (inside its frame); a child's rectangle is in its parent's client area, and its client area
// starts past the frame it draws itself, if any (an MDI child).

#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;

Point ClientToScreen(TWindow& window, Point client);
Point ScreenToClient(TWindow& window, Point screen);
// The window's outer rectangle on the screen.
Rect WindowRectOnScreen(TWindow& window);

}  // namespace kx::kit
