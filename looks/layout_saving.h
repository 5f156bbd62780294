#pragma once
// Saving a window's layout when it closes: its window row (caption, rectangle, state) and one row per list
// (column widths, font, text colour), found by the whole padded caption or added.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/font_desc.h"
#include "platform/kit/geometry.h"

namespace kx::looks {

struct WindowLayout {
    std::string cTitle;  // the caption (cut to 64 when stored)
    kit::Rect rect;      // on the screen, the kit's edges (bottom and right outside)
    bool lIconic = false;
    bool lZoomed = false;
};

struct ListLayout {
    std::vector<int> aColSizes;
    kit::FontDesc font;
    std::int64_t nColor = 0;  // the list's text colour
};

// The logged-in user's tables (made anew when one is missing, their indexes rebuilt when one is missing),
// opened quietly, and the layout written. Nothing without a user, when the tables do not open, or when the
// window's top is above the screen.
void SaveLayout(const WindowLayout& window, const std::vector<ListLayout>& lists);

}  // namespace kx::looks
