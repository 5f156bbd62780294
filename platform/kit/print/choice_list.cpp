/*
 * Implements ChoiceList, a list that the kit draws and drives itself. Select is the only place the
 * choice changes: it clamps the index, scrolls first_ so the chosen line is visible, repaints, and
 * calls bChange only when the choice really changed. The mouse and the keys both go through
 * Select, while Paint and ItemPoint share lineHeight and the 2-pixel inset inside the border.
 */
#include "platform/kit/print/choice_list.h"

#include <algorithm>

#include "platform/kit/canvas.h"
#include "platform/kit/font.h"

namespace kx::print {

ChoiceList& ChoiceList::New(int nRow, int nCol, int nWidth, int nHeight, std::vector<std::string> items,
                            kit::TWindow* oWnd, int nCtlId) {
    aItems = std::move(items);
    nId = nCtlId;
    nClrPane = kit::GetSysColor(kit::COLOR_WINDOW);
    nClrText = kit::GetSysColor(kit::COLOR_WINDOWTEXT);
    CreateIn(oWnd, nRow, nCol, nWidth, nHeight, kit::WS_VISIBLE | kit::WS_TABSTOP | kit::WS_BORDER);
    return *this;
}

int ChoiceList::lineHeight() const {
    // Each line is the font's height plus 2 pixels of spacing.
    return Font()->Metrics().tmHeight + 2;
}

unsigned ChoiceList::GetDlgCode(unsigned) {
    return kit::DLGC_WANTARROWS;
}

void ChoiceList::Select(int nItem) {
    if (aItems.empty()) return;
    // Out-of-range indices are clamped, so Up on the first item stays on it and does not call
    // bChange.
    int chosen = std::clamp(nItem, 0, static_cast<int>(aItems.size()) - 1);
    // Example: a control 100 pixels high with 18-pixel lines shows (100 - 4) / 18 = 5 lines; a
    // shorter control still counts as one line.
    int visible = std::max(1, (nHeight() - 4) / lineHeight());
    if (chosen < first_) first_ = chosen;
    if (chosen >= first_ + visible) first_ = chosen - visible + 1;
    bool changed = chosen != nAt;
    nAt = chosen;
    Refresh();
    if (changed && bChange) bChange();
}

kit::Point ChoiceList::ItemPoint(int nItem) const {
    return {4, 2 + (nItem - first_) * lineHeight() + lineHeight() / 2};
}

kit::LResult ChoiceList::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    SetFocus();
    // A click above the first line, or below the last item, selects nothing.
    int line = (nRow - 2) / lineHeight();
    if (nRow >= 2 && first_ + line < static_cast<int>(aItems.size())) Select(first_ + line);
    return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

kit::LResult ChoiceList::KeyDown(unsigned nKey, unsigned nFlags) {
    // A key that the base control handles never reaches the list.
    if (TControl::KeyDown(nKey, nFlags)) return 0;
    switch (nKey) {
        case kit::VK_UP:
            Select(nAt - 1);
            return 0;
        case kit::VK_DOWN:
            Select(nAt + 1);
            return 0;
        case kit::VK_HOME:
            Select(0);
            return 0;
        case kit::VK_END:
            Select(static_cast<int>(aItems.size()) - 1);
            return 0;
        default:
            return std::nullopt;
    }
}

void ChoiceList::Paint() {
    kit::Canvas& canvas = *hDC;
    kit::Rect area = GetCliRect();
    canvas.Edge(area, kit::GetSysColor(kit::COLOR_BTNSHADOW), kit::GetSysColor(kit::COLOR_BTNHIGHLIGHT));
    canvas.SelectFont(Font());
    canvas.SetBkMode(kit::TRANSPARENT);
    int height = lineHeight();
    // Lines are drawn from first_ until the items or the inner height run out; the last line is
    // cut at the bottom edge.
    for (int i = first_, y = 2; i < static_cast<int>(aItems.size()) && y < area.bottom - 2;
         ++i, y += height) {
        kit::Rect line{y, 2, std::min(y + height, area.bottom - 2), area.right - 2};
        bool chosen = i == nAt;
        if (chosen) canvas.FillRect(line, kit::GetSysColor(kit::COLOR_HIGHLIGHT));
        canvas.SetTextColor(chosen ? kit::GetSysColor(kit::COLOR_HIGHLIGHTTEXT) : nClrText);
        kit::Rect text = line;
        text.left += 2;
        canvas.DrawText(aItems[static_cast<std::size_t>(i)], text,
                        kit::DT_SINGLELINE | kit::DT_VCENTER | kit::DT_NOPREFIX | kit::DT_END_ELLIPSIS);
    }
}

}  // namespace kx::print
