/*
 * Builds the kit's scroll bar with the given range, page step and four actions, then takes it out
 * of the tab order and colours it with the system window and scroll-bar colours. It clips siblings
 * and can be dragged only when built in design mode.
 */
#include "ui/kx_scroll_bar.h"

namespace kx::ui {

TKXScrllBar& TKXScrllBar::New(int nRow, int nCol, int nNewMin, int nNewMax, int nNewPgStep, bool lNewVertical,
                              kit::TWindow* oWnd, int nNewWidth, int nNewHeight, kit::Action bUpAction,
                              kit::Action bDownAction, kit::Action bPgUp, kit::Action bPgDown, bool lDesign) {
    TScrollBar::New(nRow, nCol, nNewMin, nNewMax, nNewPgStep, lNewVertical, oWnd, nNewWidth, nNewHeight,
                    std::move(bUpAction), std::move(bDownAction), std::move(bPgUp), std::move(bPgDown));
    nStyle &= ~kit::WS_TABSTOP;
    if (lDesign) nStyle |= kit::WS_CLIPSIBLINGS;
    lDrag = lDesign;
    nClrText = kit::GetSysColor(kit::COLOR_WINDOW);
    nClrPane = kit::GetSysColor(kit::COLOR_SCROLLBAR);
    return *this;
}

}  // namespace kx::ui
