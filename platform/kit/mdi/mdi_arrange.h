#pragma once
// Where MDI children go when the client area is arranged. Tiling splits the area into columns side by side
// (vertical) or rows one above the other (horizontal): up to three windows one per column (row), more in
// about the square root of their number of columns (rows), the later columns (rows) taking one window more
// when they do not divide evenly, and the last column, row or window taking the pixels left over. Cascading
// steps each window a caption and a frame down and right of the one before, the last one on top, all of
// one size; when the steps would leave less than half the area the cascade starts again at the top left.
// Minimised windows line up from the bottom left, row above row.

#include <vector>

#include "platform/kit/geometry.h"

namespace kx::kit {

inline constexpr int kMdiIconWidth = 160;
inline constexpr int kMdiIconHeight = 24;
inline constexpr int kCascadeStep = 21;  // caption 18 and frame 3

std::vector<Rect> TileRects(const Rect& area, int nWindows, bool lHorizontal);
std::vector<Rect> CascadeRects(const Rect& area, int nWindows);
std::vector<Rect> IconRects(const Rect& area, int nIcons);
// The height the rows of nIcons minimised windows take at the bottom of the area.
int IconRowsHeight(const Rect& area, int nIcons);

}  // namespace kx::kit
