#pragma once
// How menus look: the bar (its background colour or pattern, the items in its text colour, the lit one on
// the highlight colour) and the pop-up (raised border, check marks and pictures, grey embossed text for
// disabled items, etched separators, the arrow of a sub-menu, the text after a tab on the right).

#include "platform/kit/geometry.h"

namespace kx::kit {

class Canvas;
class TMenu;

// The bar in a band of `size`, origin at its top left; nLit is the lit item (-1 none).
void DrawMenuBarBand(Canvas& canvas, const TMenu& bar, Size size, int nLit);
// A pop-up, origin at its top left.
void DrawPopupMenu(Canvas& canvas, const TMenu& menu, int nLit);

}  // namespace kx::kit
