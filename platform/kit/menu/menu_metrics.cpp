/*
 * Computes where menu items lie, from the default GUI font's text widths and fixed margins. A bar
 * lays its items out left to right. A pop-up takes its column widths from its widest texts and
 * pictures and gives every row one height. ItemAt turns a point into an item index over either
 * layout.
 */
#include "platform/kit/menu/menu_metrics.h"

#include <algorithm>

#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/menu/menu.h"

namespace kx::kit {
namespace {

constexpr int kBarMargin = 6;
constexpr int kSeparatorHeight = 9;
constexpr int kMinRowHeight = 19;
constexpr int kMarkColumn = 20;
constexpr int kArrowColumn = 18;
constexpr int kRightTextGap = 20;

int textWidth(const std::string& text) {
    return DefaultGuiFont()->TextExtent(text).cx;
}

}  // namespace

std::vector<Rect> BarItemRects(const TMenu& bar, int nWidth) {
    std::vector<Rect> rects;
    int height = bar.BarHeight();
    int x = 0;
    for (const auto& item : bar.aItems) {
        // A separator on the bar takes only one margin of width.
        int width = item->lSeparator ? kBarMargin : textWidth(item->GetText()) + 2 * kBarMargin;
        // Rects are {top, left, bottom, right}. Items past nWidth are clipped: with nWidth 100 and
        // two items 60 wide, the second spans 60 to 100, and a third would be an empty rect at
        // 100.
        rects.push_back({0, std::min(x, nWidth), height, std::min(x + width, nWidth)});
        x += width;
    }
    return rects;
}

PopupLayout LayOutPopup(const TMenu& menu) {
    PopupLayout layout;
    layout.nMarkWidth = kMarkColumn;
    layout.nArrowWidth = kArrowColumn;
    int text = 0;
    int right = 0;
    // Rows are at least 19 high, or the font height plus 6.
    int row = std::max(kMinRowHeight, DefaultGuiFont()->Metrics().tmHeight + 6);
    for (const auto& item : menu.aItems) {
        if (item->lSeparator) continue;
        text = std::max(text, textWidth(item->GetText()));
        right = std::max(right, textWidth(item->RightText()));
        if (item->hBitmap) {
            // A picture widens the mark column to its width plus 6 and raises every row to its
            // height plus 4.
            layout.nMarkWidth = std::max(layout.nMarkWidth, item->hBitmap->Width() + 6);
            row = std::max(row, item->hBitmap->Height() + 4);
        }
    }
    // With mark 20, text 80 and right text 40, the width is 20 + 80 + 20 + 40 + 18 = 178; with no
    // right text it is 118.
    int width = layout.nMarkWidth + text + (right > 0 ? kRightTextGap + right : 0) + layout.nArrowWidth;
    int y = kPopupBorder;
    for (const auto& item : menu.aItems) {
        int height = item->lSeparator ? kSeparatorHeight : row;
        layout.aItems.push_back({y, kPopupBorder, y + height, kPopupBorder + width});
        y += height;
    }
    // An empty pop-up still shows a sliver, as Windows draws one.
    layout.size = {width + 2 * kPopupBorder, std::max(y, kPopupBorder + row / 2) + kPopupBorder};
    return layout;
}

int ItemAt(const std::vector<Rect>& rects, const TMenu& menu, Point at) {
    for (std::size_t i = 0; i < rects.size() && i < menu.aItems.size(); ++i)
        if (!rects[i].empty() && rects[i].contains(at))
            return menu.aItems[i]->lSeparator ? -1 : static_cast<int>(i);
    return -1;
}

}  // namespace kx::kit
