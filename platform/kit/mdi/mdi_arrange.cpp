/*
 * Computes the rectangles for tiling, cascading and minimised icons inside an MDI client area,
 * without touching any window. Each function returns one rectangle per window in order and leaves
 * the moving to its caller. The piece helper splits a length evenly, putting the remainder in the
 * last piece, so the pieces always add up to the whole length.
 */
#include "platform/kit/mdi/mdi_arrange.h"

#include <algorithm>
#include <cmath>

namespace kx::kit {
namespace {

// Splits `length` into `parts` pieces; the last takes what the division leaves.
int piece(int length, int parts, int index, int* start) {
    // For length 100 in 3 parts each is 33, giving pieces of 33, 33 and 34 starting at 0, 33 and
    // 66; parts must be above zero.
    int each = length / parts;
    *start = each * index;
    return index == parts - 1 ? length - each * index : each;
}

}  // namespace

std::vector<Rect> TileRects(const Rect& area, int nWindows, bool lHorizontal) {
    std::vector<Rect> out;
    if (nWindows <= 0 || area.empty()) return out;
    // Up to three windows get one line each; past that the line count is the square root rounded
    // down, so 5 and 7 windows both give 2 lines.
    int lines = nWindows <= 3 ? nWindows : static_cast<int>(std::sqrt(static_cast<double>(nWindows)));
    int base = nWindows / lines;
    int extra = nWindows % lines;
    // Columns of a vertical tiling run across the width; rows of a horizontal one down the height.
    int across = lHorizontal ? area.height() : area.width();
    int along = lHorizontal ? area.width() : area.height();
    for (int line = 0; line < lines; ++line) {
        int lineStart = 0;
        int lineSize = piece(across, lines, line, &lineStart);
        // The last `extra` lines take one more window each: for 5 windows in 2 lines, base 2 and
        // extra 1 give 2 then 3 windows.
        int count = base + (line >= lines - extra ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            int start = 0;
            int size = piece(along, count, i, &start);
            // Rect::fromSize takes top, left, width, height, so a horizontal tile uses lineSize as
            // its height and a vertical one as its width.
            out.push_back(lHorizontal
                              ? Rect::fromSize(area.top + lineStart, area.left + start, size, lineSize)
                              : Rect::fromSize(area.top + start, area.left + lineStart, lineSize, size));
        }
    }
    return out;
}

std::vector<Rect> CascadeRects(const Rect& area, int nWindows) {
    std::vector<Rect> out;
    if (nWindows <= 0 || area.empty()) return out;
    // Steps stop before the offset reaches half the smaller side: an 800x600 area allows 300/21 =
    // 14 steps.
    int maxSteps = std::min(area.width() / 2, area.height() / 2) / kCascadeStep;
    // Windows are shrunk only by the steps actually used: 3 windows in 800x600 take 2 steps and
    // are each 758x558, at offsets 0, 21 and 42.
    int steps = std::min(nWindows - 1, maxSteps);
    int width = area.width() - steps * kCascadeStep;
    int height = area.height() - steps * kCascadeStep;
    for (int i = 0; i < nWindows; ++i) {
        // The offset wraps after maxSteps + 1 windows, so the 16th window in that area starts
        // again at the top left; an area under 42 pixels on a side puts every window at the top
        // left with the full size.
        int offset = (i % (maxSteps + 1)) * kCascadeStep;
        out.push_back(Rect::fromSize(area.top + offset, area.left + offset, width, height));
    }
    return out;
}

std::vector<Rect> IconRects(const Rect& area, int nIcons) {
    std::vector<Rect> out;
    // At least one icon per row, even when the area is narrower than an icon.
    int perRow = std::max(1, area.width() / kMdiIconWidth);
    for (int i = 0; i < nIcons; ++i) {
        int row = i / perRow;
        int column = i % perRow;
        // Row 0 lies along the bottom edge and later rows stack upward; with a width of 500 (3 per
        // row) the fourth icon goes at bottom − 48, left edge.
        out.push_back(Rect::fromSize(area.bottom - (row + 1) * kMdiIconHeight,
                                     area.left + column * kMdiIconWidth, kMdiIconWidth, kMdiIconHeight));
    }
    return out;
}

int IconRowsHeight(const Rect& area, int nIcons) {
    if (nIcons <= 0) return 0;
    int perRow = std::max(1, area.width() / kMdiIconWidth);
    // Rounds the row count up: 4 icons at 3 per row take 2 rows, 48 pixels.
    return ((nIcons + perRow - 1) / perRow) * kMdiIconHeight;
}

}  // namespace kx::kit
