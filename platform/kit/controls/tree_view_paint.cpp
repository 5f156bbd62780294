// The tree's rows, their geometry, their drawing and what a point hits.
#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/controls/tree_view.h"
#include "platform/kit/font.h"
#include "platform/kit/image_list.h"
#include "platform/kit/system_metrics.h"

namespace kx::kit {
namespace {

constexpr int kImageGap = 3;    // between the picture and the text
constexpr int kButtonSize = 9;  // the +/- box
// Grey used for the dotted lines and for the frame of the +/- box.
constexpr Colour kLines = 0x808080;

}  // namespace

std::vector<TTreeView::Row> TTreeView::rows() const {
    // Flattens the expanded tree depth-first into screen order. Children of collapsed nodes are
    // left out, and nLevel is the depth, with roots at 0. The list is rebuilt on every call, and
    // rowOf, hasBar, scrollState and Paint each call this.
    std::vector<Row> out;
    auto walk = [&](auto& self, const std::vector<HTreeItem>& items, int level) -> void {
        for (HTreeItem h : items) {
            out.push_back({h, level});
            const Node& node = nodes_.at(h);
            if (node.lExpanded) self(self, node.aChildren, level + 1);
        }
    };
    walk(walk, roots_, 0);
    return out;
}

int TTreeView::rowOf(HTreeItem hItem) const {
    std::vector<Row> shown = rows();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].hItem == hItem) return static_cast<int>(i);
    // Returns -1 for 0, for unknown handles, and for items below a collapsed ancestor.
    return -1;
}

int TTreeView::itemHeight() const {
    int text = Font()->Metrics().tmHeight + 3;
    // The row height is the larger of the font height plus 3 and the image height plus 1. A
    // 13-pixel font with 16-pixel images gives max(16, 17) = 17.
    return std::max(text, images_ ? images_->nHeight + 1 : 0);
}

bool TTreeView::hasBar() const {
    if (nStyle & TVS_NOSCROLL) return false;
    Rect r = GetCliRect();
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    // The bar appears only when every row stacked together is taller than the client area less the
    // border on both sides. For example, 20 rows of 17 pixels is 340, which is more than 300 and
    // so needs a bar.
    return static_cast<int>(rows().size()) * itemHeight() > r.height() - 2 * border;
}

Rect TTreeView::barRect() const {
    Rect r = GetCliRect();
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    // Rect is built as top, left, bottom, right. The bar takes the rightmost SM_CXVSCROLL pixels
    // inside the border.
    return {r.top + border, r.right - border - GetSystemMetrics(SM_CXVSCROLL), r.bottom - border,
            r.right - border};
}

Rect TTreeView::itemsArea() const {
    Rect r = GetCliRect();
    int border = (nStyle & WS_BORDER) ? 2 : 0;
    Rect area{r.top + border, r.left + border, r.bottom - border, r.right - border};
    // When the bar is shown, the item area stops at its left edge, so text never paints under the
    // bar.
    if (hasBar()) area.right = barRect().left;
    return area;
}

int TTreeView::visibleRows() const {
    // Returns at least 1, so paging still moves, and the scroll range stays valid, even when the
    // control is shorter than one row.
    return std::max(1, itemsArea().height() / itemHeight());
}

ScrollState TTreeView::scrollState() const {
    // last is the highest top row that still fills a page. With 30 rows and 10 visible, the range
    // is 0 to 20.
    int last = std::max(0, static_cast<int>(rows().size()) - visibleRows());
    return {0, last, topRow_, visibleRows()};
}

void TTreeView::scrollTo(int nTopRow) {
    int last = std::max(0, static_cast<int>(rows().size()) - visibleRows());
    int clamped = std::clamp(nTopRow, 0, last);
    // Repaints only when the clamped top row actually changes.
    if (clamped != topRow_) Refresh();
    topRow_ = clamped;
}

void TTreeView::ensureVisible(HTreeItem hItem) {
    int row = rowOf(hItem);
    if (row < 0) return;
    // Scrolls as little as possible: up until the item is the top row, or down until it is the
    // bottom visible row. Hidden items (-1) are left alone.
    if (row < topRow_)
        scrollTo(row);
    else if (row >= topRow_ + visibleRows())
        scrollTo(row - visibleRows() + 1);
}

// Where the pictures of items of that level start; the column before belongs to their lines and buttons.
int TTreeView::levelStart(int nLevel) const {
    int rootColumn = (nStyle & TVS_LINESATROOT) ? 1 : 0;
    // Level 0 takes an extra column when root lines are shown. With indent_ 19, the area's left at
    // 2, and TVS_LINESATROOT set, level 1 starts at 2 + 2×19 + 2 = 42.
    return itemsArea().left + (nLevel + rootColumn) * indent_ + 2;
}

Rect TTreeView::labelRect(const Row& row, int nIndex) const {
    // Rows above topRow_ get a negative offset. Only Paint's loop start and hitTest's index keep
    // such rows out of use.
    int top = itemsArea().top + (nIndex - topRow_) * itemHeight();
    int left = levelStart(row.nLevel) + (images_ ? images_->nWidth + kImageGap : 0);
    // The label is the text's width plus 4 pixels, not the full row, so clicks and highlighting
    // cover only the text.
    int width = Font()->TextExtent(nodes_.at(row.hItem).cText).cx + 4;
    return Rect::fromSize(top, left, width, itemHeight());
}

HTreeItem TTreeView::hitTest(Point at, unsigned& nFlags) const {
    nFlags = TVHT_NOWHERE;
    Rect area = itemsArea();
    // Returns 0 with TVHT_NOWHERE for points outside the item area and for points below the last
    // row.
    if (!area.contains(at)) return 0;
    std::vector<Row> shown = rows();
    int index = topRow_ + (at.y - area.top) / itemHeight();
    if (index >= static_cast<int>(shown.size())) return 0;
    const Row& row = shown[static_cast<std::size_t>(index)];
    int start = levelStart(row.nLevel);
    Rect label = labelRect(row, index);
    // This is the same condition Paint uses to draw the box, so a click counts as a button hit
    // only where a box is visible.
    bool showsButton = (nStyle & TVS_HASBUTTONS) && hasChildren(nodes_.at(row.hItem)) &&
                       (row.nLevel > 0 || (nStyle & TVS_LINESATROOT));
    // The zones run left to right: the indent before this level's column, the column holding the
    // line and button, the picture, the label, and the space to the right of the label.
    if (at.x < start - indent_)
        nFlags = TVHT_ONITEMINDENT;
    else if (at.x < start)
        nFlags = showsButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (at.x < label.left)
        nFlags = TVHT_ONITEMICON;
    else if (at.x < label.right)
        nFlags = TVHT_ONITEMLABEL;
    else
        nFlags = TVHT_ONITEMRIGHT;
    return row.hItem;
}

// The dotted lines of the classic tree: from each ancestor that has items after it, and from the item's own
// column to its picture.
void TTreeView::drawLines(Canvas& canvas, const Row& row, const Rect& line) const {
    int rootColumn = (nStyle & TVS_LINESATROOT) ? 1 : 0;
    // Without root lines, level-0 rows have no column to draw in.
    if (row.nLevel + rootColumn == 0) return;
    // Looks in the parent's child list, or in roots_ for a root, to tell whether the vertical line
    // must continue below this row.
    auto hasNextSibling = [this](HTreeItem h) {
        const std::vector<HTreeItem>& siblings =
            nodes_.at(h).hParent ? nodes_.at(nodes_.at(h).hParent).aChildren : roots_;
        return siblings.back() != h;
    };
    // Dots are placed by the parity of x+y, so vertical and horizontal segments share one
    // checkerboard pattern and meet cleanly.
    auto dotted = [&](int x1, int y1, int x2, int y2) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if ((x + y) % 2 == 0) canvas.FillRect({y, x, y + 1, x + 1}, kLines);
    };
    int middle = line.top + line.height() / 2;
    int column = levelStart(row.nLevel) - indent_ + indent_ / 2;
    bool first = row.nLevel == 0 && roots_.front() == row.hItem;
    // The very first root starts its line at mid-row, since nothing is above it. A last sibling
    // stops at mid-row, forming an L; others run to the row's bottom.
    dotted(column, first ? middle : line.top, column, hasNextSibling(row.hItem) ? line.bottom - 1 : middle);
    // The horizontal stub runs from the item's column to 2 pixels short of where its picture
    // starts.
    dotted(column, middle, levelStart(row.nLevel) - 2, middle);
    int level = row.nLevel - 1;
    // Each ancestor that has later siblings draws a full-height line in its own column. The walk
    // stops at the root level when roots have no column.
    for (HTreeItem h = nodes_.at(row.hItem).hParent; h != 0 && level + rootColumn > 0;
         h = nodes_.at(h).hParent, --level)
        if (hasNextSibling(h)) {
            int x = levelStart(level) - indent_ + indent_ / 2;
            dotted(x, line.top, x, line.bottom - 1);
        }
}

void TTreeView::drawButton(Canvas& canvas, const Node& node, int x, int y) const {
    // The box is centred on (x, y). The horizontal bar is always drawn; the vertical stroke is
    // added only when collapsed, turning the minus into a plus.
    Rect box = Rect::fromSize(y - kButtonSize / 2, x - kButtonSize / 2, kButtonSize, kButtonSize);
    canvas.FillRect(box, GetSysColor(COLOR_WINDOW));
    canvas.FrameRect(box, kLines);
    canvas.FillRect({y, box.left + 2, y + 1, box.right - 2}, 0);
    if (!node.lExpanded) canvas.FillRect({box.top + 2, x, box.bottom - 2, x + 1}, 0);
}

void TTreeView::Paint() {
    Canvas& canvas = *hDC;
    Rect r = GetCliRect();
    // A disabled tree paints its background in the button-face colour instead of nClrPane.
    canvas.FillRect(r, IsEnabled() ? nClrPane : GetSysColor(COLOR_BTNFACE));
    if (nStyle & WS_BORDER) {
        canvas.Edge(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        canvas.Edge({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, GetSysColor(COLOR_3DDKSHADOW),
                    GetSysColor(COLOR_3DLIGHT));
    }
    Rect area = itemsArea();
    canvas.Save();
    // Rows are clipped to the item area, so partial rows never spill over the border or the bar.
    canvas.IntersectClip(area);
    canvas.SetBkMode(TRANSPARENT);
    std::vector<Row> shown = rows();
    bool focused = HasFocus();
    // Drawing starts at topRow_ and stops at the first row whose label starts below the area.
    for (int i = topRow_; i < static_cast<int>(shown.size()); ++i) {
        const Row& row = shown[static_cast<std::size_t>(i)];
        const Node& node = nodes_.at(row.hItem);
        Rect label = labelRect(row, i);
        if (label.top >= area.bottom) break;
        Rect line{label.top, area.left, label.bottom, area.right};
        if (nStyle & TVS_HASLINES) drawLines(canvas, row, line);
        bool rootButton = row.nLevel > 0 || (nStyle & TVS_LINESATROOT);
        if ((nStyle & TVS_HASBUTTONS) && hasChildren(node) && rootButton)
            drawButton(canvas, node, levelStart(row.nLevel) - indent_ + indent_ / 2,
                       line.top + line.height() / 2);
        bool selected = row.hItem == caret_;
        if (images_)
            images_->Draw(canvas, selected ? node.nSelectedImage : node.nImage, levelStart(row.nLevel),
                          line.top + (line.height() - images_->nHeight) / 2);
        // The highlight shows when focused, or when unfocused with TVS_SHOWSELALWAYS. Unfocused,
        // it uses the button-face colour and keeps the normal text colour.
        bool lit = selected && (focused || (nStyle & TVS_SHOWSELALWAYS));
        if (lit) canvas.FillRect(label, focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        canvas.SetTextColor(!IsEnabled()     ? GetSysColor(COLOR_GRAYTEXT)
                            : lit && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                             : nClrText);
        Rect text{label.top, label.left + 2, label.bottom, label.right};
        canvas.DrawText(node.cText, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The dotted focus rectangle is drawn only when the caret item has focus, over the same
        // label rectangle.
        if (selected && focused) {
            canvas.SetPen(PS_DOT, 1, GetSysColor(COLOR_HIGHLIGHTTEXT));
            canvas.SetBrush(std::nullopt);
            canvas.Rectangle(label);
        }
    }
    // The clip is restored before the scroll track is drawn, because the bar lies outside
    // itemsArea.
    canvas.Restore();
    if (hasBar()) DrawScrollTrack(canvas, barRect(), true, scrollState());
}

}  // namespace kx::kit
