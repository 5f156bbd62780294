/*
 * Maps the planning dialog's 12 by 31 grid between client points and day cells. Measure derives
 * unrounded cell sizes from the frame, CellAt and CellFill convert points to cells and cells to
 * rectangles with those sizes, and RangeCells expands two corner cells into every cell between
 * them.
 */
#include "agenda/planner_grid.h"

#include <algorithm>
#include <cmath>

namespace kx::agenda {

GridGeometry GridGeometry::Measure(const kit::Rect& frame, int nHeadTop, int nHeadLeft) {
    GridGeometry grid;
    grid.nTop = frame.top;
    grid.nLeft = frame.left;
    grid.nHeight = frame.bottom - frame.top - 1;
    grid.nWidth = frame.right - frame.left - 2;
    grid.nHeadTop = nHeadTop;
    grid.nHeadLeft = nHeadLeft;
    // Example: a frame from left 10 to right 322 and top 20 to bottom 141 gives a width of 310, a
    // height of 120 and cells of 10.0 by 10.0.
    grid.nCellWidth = grid.nWidth / 31.0;
    grid.nCellHeight = grid.nHeight / 12.0;
    return grid;
}

bool GridGeometry::Inside(int nRow, int nCol) const {
    // Strict comparisons keep the border itself out of the grid.
    return nRow > nTop && nRow < nTop + nHeight && nCol > nLeft && nCol < nLeft + nWidth;
}

Cell GridGeometry::CellAt(int nRow, int nCol) const {
    // A grid of zero size gives cell {0, 0}, which lies outside days 1..31 and months 1..12.
    if (nCellWidth <= 0 || nCellHeight <= 0) return {};
    // With the example grid, row 45 and column 33 give day floor(23/10)+1 = 3 and month
    // floor(25/10)+1 = 3.
    return {int(std::floor((nCol - nLeft) / nCellWidth)) + 1,
            int(std::floor((nRow - nTop) / nCellHeight)) + 1};
}

kit::Rect GridGeometry::CellFill(const Cell& oCell, bool lClient) const {
    const int dy = lClient ? nTop : 0;
    const int dx = lClient ? nLeft : 0;
    // Insets one pixel from each line. Day 3 of month 3 covers rows 21..29 and columns 21..29 in
    // the image, and rows 41..49 and columns 31..39 on the client.
    return {int((oCell.nMonth - 1) * nCellHeight) + 1 + dy, int((oCell.nDay - 1) * nCellWidth) + 1 + dx,
            int(oCell.nMonth * nCellHeight) - 1 + dy, int(oCell.nDay * nCellWidth) - 1 + dx};
}

std::vector<Cell> RangeCells(const Cell& oFirst, const Cell& oSecond) {
    std::vector<Cell> cells;
    // Corners are clamped to the grid, and no check is made that a day exists: corners (30,
    // February) and (40, January) give days 30 to 31 of January and February.
    const int nFromMonth = std::max(1, std::min(oFirst.nMonth, oSecond.nMonth));
    const int nToMonth = std::min(12, std::max(oFirst.nMonth, oSecond.nMonth));
    const int nFromDay = std::max(1, std::min(oFirst.nDay, oSecond.nDay));
    const int nToDay = std::min(31, std::max(oFirst.nDay, oSecond.nDay));
    for (int nMonth = nFromMonth; nMonth <= nToMonth; ++nMonth)
        for (int nDay = nFromDay; nDay <= nToDay; ++nDay)
            cells.push_back({nDay, nMonth});
    return cells;
}

}  // namespace kx::agenda
