#include "testscript/rect_index.h"

#include <algorithm>

namespace kx::testscript {
namespace {

constexpr int kCellSize = 64;
// Past this many squares a rectangle is tried for every search instead of being filed in each.
constexpr long long kMostCells = 64;

int cellOf(int coordinate) {
    return coordinate >= 0 ? coordinate / kCellSize : -((-coordinate + kCellSize - 1) / kCellSize);
}

long long cellKey(int column, int row) {
    return (static_cast<long long>(row) << 32) ^ static_cast<unsigned int>(column);
}

struct Cells {
    int firstColumn, lastColumn, firstRow, lastRow;
    long long count() const {
        return (static_cast<long long>(lastColumn) - firstColumn + 1) *
               (static_cast<long long>(lastRow) - firstRow + 1);
    }
};

// The squares holding some of a non-empty rectangle's area.
Cells cellsOf(const kit::Rect& rect) {
    return {cellOf(rect.left), cellOf(rect.right - 1), cellOf(rect.top), cellOf(rect.bottom - 1)};
}

bool meet(const kit::Rect& a, const kit::Rect& b) {
    return !a.intersect(b).empty();
}

}  // namespace

void RectIndex::add(const kit::Rect& aRect, std::size_t nOrder) {
    if (aRect.empty()) return;
    std::size_t at = entries_.size();
    entries_.push_back({aRect, nOrder});
    Cells cells = cellsOf(aRect);
    if (cells.count() > kMostCells) {
        wide_.push_back(at);
        return;
    }
    for (int row = cells.firstRow; row <= cells.lastRow; ++row)
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
            cells_.emplace_back(cellKey(column, row), at);
    sorted_ = false;
}

std::optional<std::size_t> RectIndex::firstMeeting(const kit::Rect& aRect) const {
    if (aRect.empty() || entries_.empty()) return std::nullopt;
    std::optional<std::size_t> best;
    auto consider = [&](std::size_t at) {
        const Entry& entry = entries_[at];
        if ((!best || entry.order < *best) && meet(entry.rect, aRect)) best = entry.order;
    };
    for (std::size_t at : wide_)
        consider(at);
    if (!sorted_) {
        std::sort(cells_.begin(), cells_.end());
        sorted_ = true;
    }
    Cells cells = cellsOf(aRect);
    if (cells.count() > static_cast<long long>(cells_.size() + 1)) {
        // A search wider than the squares in use: trying every entry costs less.
        for (std::size_t at = 0; at < entries_.size(); ++at)
            consider(at);
        return best;
    }
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            long long key = cellKey(column, row);
            auto from = std::lower_bound(cells_.begin(), cells_.end(), std::pair{key, std::size_t{0}});
            for (auto cell = from; cell != cells_.end() && cell->first == key; ++cell)
                consider(cell->second);
        }
    }
    return best;
}

}  // namespace kx::testscript
