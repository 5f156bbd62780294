/*
 * Drives the list a TComboBox drops down. Hovering and pressing only move the highlight; releasing
 * on an item commits it through the combo's CloseUp(true); a press outside the client area closes
 * it through CloseUp(false). Presses outside reach it because the combo gives it the mouse capture
 * while it is open.
 */
#include "platform/kit/controls/combo_list.h"

#include "platform/kit/canvas.h"
#include "platform/kit/controls/combo_box.h"

namespace kx::kit {

TComboList::TComboList(TComboBox& combo) : combo_(&combo) {
    nId = 1000;
    oWnd = &combo;
    nStyle = WS_POPUP | WS_CLIPSIBLINGS;
    nExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    nClrPane = GetSysColor(COLOR_WINDOW);
}

void TComboList::drawBorder(Canvas& canvas, const Rect& r) {
    canvas.FrameRect(r, GetSysColor(COLOR_WINDOWFRAME));
}

LResult TComboList::MouseMove(int nRow, int nCol, unsigned nKeyFlags) {
    // Only a real item other than the current one moves the highlight; gaps below the last item
    // leave it as is.
    if (int item = itemAt({nCol, nRow}); item >= 0 && item != nCurSel_) Highlight(item);
    return TListBox::MouseMove(nRow, nCol, nKeyFlags);
}

LResult TComboList::LButtonDown(int nRow, int nCol, unsigned nKeyFlags) {
    // With the capture held, a press anywhere arrives here in list coordinates.
    if (!GetCliRect().contains({nCol, nRow})) {
        combo_->CloseUp(false);
        return 0;
    }
    if (int item = itemAt({nCol, nRow}); item >= 0) {
        Highlight(item);
        return 0;
    }
    return TListBox::LButtonDown(nRow, nCol, nKeyFlags);  // the scroll bar
}

LResult TComboList::LButtonUp(int nRow, int nCol, unsigned nKeyFlags) {
    // The release of the click that opened the list lands outside it and changes nothing.
    if (int item = itemAt({nCol, nRow}); item >= 0) {
        Highlight(item);
        combo_->CloseUp(true);
        return 0;
    }
    return TListBox::LButtonUp(nRow, nCol, nKeyFlags);
}

}  // namespace kx::kit
