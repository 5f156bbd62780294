/*
 * Computes the rectangle any page item covers.
 */
#include "platform/kit/print/page.h"

#include <algorithm>

namespace kx::print {

kit::Rect ItemRect(const PageItem& item) {
    struct Visitor {
        kit::Rect operator()(const TextItem& text) const { return text.rect; }
        kit::Rect operator()(const LineItem& line) const {
            // A line is widened by half its pen on each side, plus one pixel right and bottom.
            // Width 3 from (10,5) to (20,5) gives top 4, left 9, bottom 7, right 22; width 0
            // counts as 1.
            int half = std::max(1, line.nWidth) / 2;
            return {std::min(line.from.y, line.to.y) - half, std::min(line.from.x, line.to.x) - half,
                    std::max(line.from.y, line.to.y) + half + 1, std::max(line.from.x, line.to.x) + half + 1};
        }
        kit::Rect operator()(const BoxItem& box) const { return box.rect; }
        kit::Rect operator()(const PictureItem& picture) const { return picture.rect; }
    };
    return std::visit(Visitor{}, item);
}

}  // namespace kx::print
