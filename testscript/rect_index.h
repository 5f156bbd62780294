#pragma once
// Rectangles kept in the order they were added, found by the rectangles they meet: the first one in that
// order meeting a given rectangle, without trying every one. Fields look for their labels this way.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/kit/geometry.h"

namespace kx::testscript {

class RectIndex {
  public:
    // Adds a rectangle under the number nOrder; numbers rise with each call. An empty one meets nothing.
    void add(const kit::Rect& aRect, std::size_t nOrder);
    // The lowest number of the rectangles sharing some area with aRect.
    std::optional<std::size_t> firstMeeting(const kit::Rect& aRect) const;

  private:
    struct Entry {
        kit::Rect rect;
        std::size_t order;
    };
    struct Cells {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // Files the entries in a grid of squares over all of them, at the first search after an add.
    void file() const;
    Cells cellsOf(const kit::Rect& rect) const;

    std::vector<Entry> entries_;
    mutable bool filed_ = true;
    mutable int cellSize_ = 0;
    mutable int left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;  // the grid, in squares from (left_, top_)
    mutable std::vector<std::size_t> starts_;   // per square, where its entries begin in inCells_
    mutable std::vector<std::size_t> inCells_;  // entries by square, each square's in rising order
    mutable std::vector<std::size_t> wide_;     // entries over too many squares, tried for every search
};

}  // namespace kx::testscript
