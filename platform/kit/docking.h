#pragma once
// The layout a window gives what it arranges around its client area (window.h): the message bar along the
// bottom edge, the top bar (oBar) along the top, the bottom bar above the message bar, the left and right
// bars between them, and oClient filling what is left. Bars keep their thickness (a top or bottom bar its
// height, a side bar its width); hidden ones take no room.

namespace kx::kit {

class TWindow;

void LayOutDocked(TWindow& window);

}  // namespace kx::kit
