/*
 * A uniform grid speeds up the search for rectangles meeting a given one. add only records a
 * rectangle and marks the grid stale. The first firstMeeting after any add rebuilds it in file,
 * sizing the squares to the union of all rectangles. Each square lists its entries in one flat
 * array (inCells_) through begin offsets (starts_), and rectangles covering too many squares go to
 * a separate list that every search tries. A search checks that list and the squares under the
 * query, keeping the lowest order number whose intersection with the query is not empty.
 */
#include "testscript/rect_index.h"

#include <algorithm>
#include <limits>

namespace kx::testscript {
namespace {

// Squares start 64 units wide and are doubled in file until there are few enough.
constexpr int kSmallestCell = 64;
// Past this many squares a rectangle is tried for every search instead of being filed in each.
constexpr long long kMostCells = 64;
// The grid never has more squares than this, or than a few per entry: its squares grow instead.
constexpr long long kFewCells = 4096;
constexpr long long kCellsPerEntry = 8;

// Rounds toward minus infinity, not toward zero. For -1 and 64, C++ gives 0 with remainder -1, so
// the quotient becomes -1.
int floorDiv(long long value, int size) {
    long long quotient = value / size;
    if (value % size != 0 && value < 0) --quotient;
    return static_cast<int>(quotient);
}

// An inclusive count, worked in long long so that last - first cannot overflow int.
long long count(int first, int last) {
    return static_cast<long long>(last) - first + 1;
}

bool meet(const kit::Rect& a, const kit::Rect& b) {
    return !a.intersect(b).empty();
}

}  // namespace

void RectIndex::add(const kit::Rect& aRect, std::size_t nOrder) {
    // An empty rectangle is never recorded, so no search finds it.
    if (aRect.empty()) return;
    entries_.push_back({aRect, nOrder});
    filed_ = false;
}

RectIndex::Cells RectIndex::cellsOf(const kit::Rect& rect) const {
    // Right and bottom are exclusive, hence the -1. With 64-unit squares, left 0 and right 64
    // cover column 0 only. The result is relative to the grid's origin and may fall outside it for
    // a query.
    return {floorDiv(rect.left, cellSize_) - left_, floorDiv(rect.right - 1LL, cellSize_) - left_,
            floorDiv(rect.top, cellSize_) - top_, floorDiv(rect.bottom - 1LL, cellSize_) - top_};
}

void RectIndex::file() const {
    filed_ = true;
    wide_.clear();
    if (entries_.empty()) return;
    kit::Rect all = entries_.front().rect;
    for (const Entry& entry : entries_)
        all = all.unite(entry.rect);
    // The square budget: for 1000 entries, max(4096, 8000) = 8000.
    long long most = std::max(kFewCells, kCellsPerEntry * static_cast<long long>(entries_.size()));
    cellSize_ = kSmallestCell;
    auto squares = [&] {
        return count(floorDiv(all.left, cellSize_), floorDiv(all.right - 1LL, cellSize_)) *
               count(floorDiv(all.top, cellSize_), floorDiv(all.bottom - 1LL, cellSize_));
    };
    // The halving bound keeps cellSize_ * 2 within int.
    while (squares() > most && cellSize_ < std::numeric_limits<int>::max() / 2)
        cellSize_ *= 2;
    left_ = floorDiv(all.left, cellSize_);
    top_ = floorDiv(all.top, cellSize_);
    columns_ = static_cast<int>(count(left_, floorDiv(all.right - 1LL, cellSize_)));
    rows_ = static_cast<int>(count(top_, floorDiv(all.bottom - 1LL, cellSize_)));

    // Each entry in the squares it covers: counted, then placed, so each square lists its entries in order.
    starts_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    auto eachSquare = [&](const Cells& cells, auto&& visit) {
        for (int row = cells.firstRow; row <= cells.lastRow; ++row)
            for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
                visit(static_cast<std::size_t>(row) * columns_ + column);
    };
    std::vector<char> isWide(entries_.size(), 0);
    for (std::size_t at = 0; at < entries_.size(); ++at) {
        Cells cells = cellsOf(entries_[at].rect);
        // At more than 64 squares, say 9 columns by 8 rows, an entry is listed once in wide_
        // instead of in each square.
        if (count(cells.firstColumn, cells.lastColumn) * count(cells.firstRow, cells.lastRow) > kMostCells) {
            isWide[at] = 1;
            wide_.push_back(at);
            continue;
        }
        eachSquare(cells, [&](std::size_t square) { ++starts_[square + 1]; });
    }
    for (std::size_t square = 1; square < starts_.size(); ++square)
        starts_[square] += starts_[square - 1];
    inCells_.assign(starts_.back(), 0);
    // Entries are placed in index order. Because order numbers rise with each add, each square's
    // list rises too.
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t at = 0; at < entries_.size(); ++at)
        if (!isWide[at])
            eachSquare(cellsOf(entries_[at].rect),
                       [&](std::size_t square) { inCells_[next[square]++] = at; });
}

std::optional<std::size_t> RectIndex::firstMeeting(const kit::Rect& aRect) const {
    if (aRect.empty()) return std::nullopt;
    if (!filed_) file();
    if (entries_.empty()) return std::nullopt;
    std::optional<std::size_t> best;
    auto consider = [&](std::size_t at) {
        const Entry& entry = entries_[at];
        // consider returns true to go on in a square. A number not below the best found ends the
        // square, since later entries in it have higher numbers.
        if (best && entry.order >= *best) return false;
        if (!meet(entry.rect, aRect)) return true;
        best = entry.order;
        return false;
    };
    for (std::size_t at : wide_)
        consider(at);
    Cells cells = cellsOf(aRect);
    // Clamped to the grid. A query wholly outside it ends with a first above a last, and the loops
    // do not run.
    cells = {std::max(cells.firstColumn, 0), std::min(cells.lastColumn, columns_ - 1),
             std::max(cells.firstRow, 0), std::min(cells.lastRow, rows_ - 1)};
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            std::size_t square = static_cast<std::size_t>(row) * columns_ + column;
            // A square's entries come in rising order: the first that meets is the square's best.
            for (std::size_t n = starts_[square]; n < starts_[square + 1] && consider(inCells_[n]); ++n) {
            }
        }
    }
    // nullopt when no rectangle meets the query.
    return best;
}

}  // namespace kx::testscript
