// The tree under the mouse and the keys.
#include <algorithm>

#include "platform/kit/controls/tree_view.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

// Rows scrolled per wheel notch. MouseWheel multiplies the whole notch count by this, so a delta
// of minus two notches moves topRow_ down by 6.
constexpr int kWheelRows = 3;
// KeyDown handles these three key codes alongside the VK_ keys: multiply opens the caret's whole
// branch, and add and subtract open or close only the caret's item.
constexpr unsigned VK_MULTIPLY = 0x6A;
constexpr unsigned VK_ADD = 0x6B;
constexpr unsigned VK_SUBTRACT = 0x6D;

}  // namespace

LResult TTreeView::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // In design mode the tree does no hit testing of its own and passes the click straight to
    // TControl.
    if (lDrag) return TControl::LButtonDown(nRow, nCol, nKeyFlags);
    Point at{nCol, nRow};
    // A click on the bar becomes a WM_VSCROLL message and is consumed here, so it never reaches
    // hitTest or the base class.
    if (hasBar() && barRect().contains(at)) {
        ScrollState state = scrollState();
        switch (HitScrollTrack(barRect(), true, state, at)) {
            case ScrollPart::LineUp:
                SendMsg(WM_VSCROLL, SB_LINEUP);
                break;
            case ScrollPart::LineDown:
                SendMsg(WM_VSCROLL, SB_LINEDOWN);
                break;
            case ScrollPart::PageUp:
                SendMsg(WM_VSCROLL, SB_PAGEUP);
                break;
            case ScrollPart::PageDown:
                SendMsg(WM_VSCROLL, SB_PAGEDOWN);
                break;
            case ScrollPart::Thumb:
                // The row that ScrollPosAt finds under the point is packed with SB_THUMBPOSITION
                // into a single parameter.
                SendMsg(WM_VSCROLL,
                        static_cast<WParam>(MakeLong(SB_THUMBPOSITION, static_cast<unsigned>(ScrollPosAt(
                                                                           barRect(), true, state, at)))));
                break;
            case ScrollPart::None:
                break;
        }
        return 0;
    }
    unsigned flags = 0;
    // A hit on the +/- box only toggles the branch and leaves the selection where it was. A hit on
    // the rest of the item selects it.
    HTreeItem hit = hitTest(at, flags);
    if (flags & TVHT_ONITEMBUTTON)
        expand(hit, TVE_TOGGLE);
    else if (flags & TVHT_ONITEM)
        select(hit, TVC_BYMOUSE);
    // The base class sees the click only after the selection has moved, so its handlers see the
    // new caret.
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

LResult TTreeView::LDblClick(int nRow, int nCol, unsigned nKeyFlags) {
    unsigned flags = 0;
    // The hit is taken before TControl and notify run. Because either of them may change the tree,
    // nodes_.contains(hit) checks again that the item still exists.
    HTreeItem hit = hitTest({nCol, nRow}, flags);
    TControl::LDblClick(nRow, nCol, nKeyFlags);
    // The parent may take the double click for itself (nonzero); else the branch opens or closes.
    if ((flags & TVHT_ONITEM) && notify(NM_DBLCLK) == 0 && nodes_.contains(hit)) expand(hit, TVE_TOGGLE);
    return 0;
}

LResult TTreeView::KeyDown(unsigned nKey, unsigned nFlags) {
    // An empty tree returns nullopt, so the key stays unhandled and something else can use it.
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    std::vector<Row> shown = rows();
    if (shown.empty()) return std::nullopt;
    // rowOf gives -1 when there is no caret or when the caret sits inside a collapsed branch.
    int row = rowOf(caret_);
    int last = static_cast<int>(shown.size()) - 1;
    // Every target is clamped to [0, last]. For example, Down from a row of -1 selects row 0, and
    // End on a 5-row tree selects row 4.
    auto go = [&](int index) {
        select(shown[static_cast<std::size_t>(std::clamp(index, 0, last))].hItem, TVC_BYKEYBOARD);
    };
    const Node* node = caret_ ? &nodes_.at(caret_) : nullptr;
    switch (nKey) {
        case VK_UP:
            go(row < 0 ? 0 : row - 1);
            return 0;
        case VK_DOWN:
            go(row + 1);
            return 0;
        case VK_HOME:
            go(0);
            return 0;
        case VK_END:
            go(last);
            return 0;
        case VK_PRIOR:
            // The page moves by one row less than a full page, so one row of the old page stays in
            // view. With 10 visible rows, PageUp from row 25 selects row 16.
            go(std::max(0, row) - (visibleRows() - 1));
            return 0;
        case VK_NEXT:
            go(std::max(0, row) + visibleRows() - 1);
            return 0;
        case VK_LEFT:
            // Left first collapses an open item that has children; otherwise it climbs to the
            // parent. On a collapsed root it does nothing.
            if (node && node->lExpanded && hasChildren(*node))
                expand(caret_, TVE_COLLAPSE);
            else if (node && node->hParent)
                select(node->hParent, TVC_BYKEYBOARD);
            return 0;
        case VK_RIGHT:
            // Right first opens a closed item that has children; if the item is already open, it
            // steps to the first child.
            if (node && !node->lExpanded && hasChildren(*node))
                expand(caret_, TVE_EXPAND);
            else if (node && !node->aChildren.empty())
                select(node->aChildren.front(), TVC_BYKEYBOARD);
            return 0;
        case VK_ADD:
        case VK_SUBTRACT:
            if (node) expand(caret_, nKey == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE);
            return 0;
        case VK_MULTIPLY:
            if (node) {
                auto openAll = [this](auto& self, HTreeItem h) -> void {
                    expand(h, TVE_EXPAND);
                    // The loop walks a copy of the child list, so changes that expand makes to
                    // aChildren cannot invalidate the iteration.
                    for (HTreeItem child : std::vector(nodes_.at(h).aChildren))
                        self(self, child);
                };
                openAll(openAll, caret_);
            }
            return 0;
        case VK_RETURN:
            // Enter only notifies the parent and changes nothing in the tree.
            notify(NM_RETURN);
            return 0;
        default:
            return std::nullopt;
    }
}

LResult TTreeView::KeyChar(unsigned nKey, unsigned nFlags) {
    if (TControl::KeyChar(nKey, nFlags)) return 0;  // the key action took it
    // Control characters, space, and codes above 255 are swallowed as handled but do not search.
    if (nKey <= 32 || nKey > 255) return 0;
    // The next shown item whose text starts with the letter.
    std::vector<Row> shown = rows();
    auto count = static_cast<int>(shown.size());
    int from = rowOf(caret_);
    auto letter = rt::upperChar(static_cast<unsigned char>(nKey));
    // The search starts at the row after the caret and wraps. With 5 rows and the caret on row 3,
    // it checks rows 4, 0, 1, 2 and then 3. A hidden caret (-1) starts at row 0. An empty tree
    // skips the loop, so no modulo by zero occurs.
    for (int step = 1; step <= count; ++step) {
        const Row& candidate = shown[static_cast<std::size_t>((from + step + count) % count)];
        const std::string& text = nodes_.at(candidate.hItem).cText;
        if (!text.empty() && rt::upperChar(static_cast<unsigned char>(text[0])) == letter) {
            select(candidate.hItem, TVC_BYKEYBOARD);
            break;
        }
    }
    return 0;
}

LResult TTreeView::MouseWheel(unsigned, int nDelta, int, int) {
    if (!hasBar()) return std::nullopt;
    // Integer division drops partial notches, so a delta smaller than WHEEL_DELTA scrolls nothing.
    // A positive delta lowers topRow_, and scrollTo clamps the result.
    scrollTo(topRow_ - nDelta / WHEEL_DELTA * kWheelRows);
    return 0;
}

unsigned TTreeView::GetDlgCode(unsigned) {
    // Asking for arrows and characters keeps dialog navigation from taking them, so KeyDown and
    // KeyChar receive them.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

}  // namespace kx::kit
