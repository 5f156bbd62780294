#pragma once
// Where the items of a menu lie: along a bar (left to right, each as wide as its text and margins) and down
// a pop-up (a column for the check mark or picture, the text, the text after a tab, an arrow column; a
// separator is a thin row), inside the pop-up's raised border.

#include <vector>

#include "platform/kit/geometry.h"

namespace kx::kit {

class TMenu;

inline constexpr int kPopupBorder = 3;

// The items' rectangles in the bar, (0, 0) at the bar's top left, clipped to `nWidth`.
std::vector<Rect> BarItemRects(const TMenu& bar, int nWidth);

struct PopupLayout {
    Size size;
    std::vector<Rect> aItems;  // one per item, in the pop-up's coordinates
    int nMarkWidth = 0;        // the check mark and picture column, at the items' left
    int nArrowWidth = 0;       // the sub-menu arrow column, at their right
};
PopupLayout LayOutPopup(const TMenu& menu);

// The item at a point (-1 for none; separators count as none).
int ItemAt(const std::vector<Rect>& rects, const TMenu& menu, Point at);

}  // namespace kx::kit
