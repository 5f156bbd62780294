#pragma once
// The planning dialog's grid of 12 months by 31 days: where it lies in the dialog, the cell under a point
// and the rectangles of a cell, and the cells of a range between two corners.

#include <vector>

#include "platform/kit/geometry.h"

namespace kx::agenda {

// A day (1..31) of a month (1..12); outside the grid either may lie beyond those bounds.
struct Cell {
    int nDay = 0;
    int nMonth = 0;
    bool operator==(const Cell&) const = default;
};

struct GridGeometry {
    int nTop = 0;  // the grid in the dialog's client coordinates
    int nLeft = 0;
    int nHeight = 0;  // H and W: the frame's height less one and width less two
    int nWidth = 0;
    int nHeadTop = 0;  // the headings' reference labels
    int nHeadLeft = 0;
    double nCellWidth = 0;  // W / 31 and H / 12, not rounded
    double nCellHeight = 0;

    // From the grid frame's rectangle and the headings' top and left, all in client coordinates.
    static GridGeometry Measure(const kit::Rect& frame, int nHeadTop, int nHeadLeft);

    // Whether a client point lies strictly inside the grid rectangle.
    bool Inside(int nRow, int nCol) const;
    // The cell under a client point (counted from the grid's corner, so it may lie off the grid).
    Cell CellAt(int nRow, int nCol) const;
    // The coloured inside of a cell, relative to the grid (its image) or in client coordinates.
    kit::Rect CellFill(const Cell& oCell, bool lClient) const;
};

// The cells of the grid between two corner cells, whichever corner comes first, month by month.
std::vector<Cell> RangeCells(const Cell& oFirst, const Cell& oSecond);

}  // namespace kx::agenda
