#pragma once
// Rectangles kept in the order they were added, found by the rectangles they meet: the first one in that
// order meeting a given rectangle, without trying every one. Fields look for their labels this way.

#include <cstddef>
#include <optional>
#include <utility>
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
    std::vector<Entry> entries_;
    // (square of the grid, entry) for each square an entry covers, sorted by square at the first search.
    mutable std::vector<std::pair<long long, std::size_t>> cells_;
    mutable bool sorted_ = true;
    std::vector<std::size_t> wide_;  // entries over too many squares, tried for every search
};

}  // namespace kx::testscript
