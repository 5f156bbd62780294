/*
 * Places a list window's browse in the client area beside its button bar, lets the user choose the
 * browse's font, and reports the host main window's MDI client edges. All four edges come from
 * mdiClientRect, which gives an empty rectangle when the main window is not an MDI frame or has no
 * client window.
 */
#include "ui/list_layout.h"

#include "host/hooks.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"

namespace kx::ui {
namespace {

kit::Rect mdiClientRect() {
    auto* frame = dynamic_cast<kit::TMdiFrame*>(host::hooks().OWND());
    return frame && frame->oWndClient() ? frame->oWndClient()->GetCliRect() : kit::Rect{};
}

}  // namespace

void SETBROWSE(kit::TWindow& oWnd, kit::TWindow& oBrw, kit::TBar* oBar, int nTop, int nLeft, int nRight,
               int nBottom) {
    kit::Rect r = oWnd.GetCliRect();
    int barWidth = oBar ? oBar->nWidth() : 0, barHeight = oBar ? oBar->nHeight() : 0;
    // No bar counts as mode 0 and falls to the default, so the browse takes the whole client
    // rectangle.
    switch (oBar ? oBar->nMode : 0) {
        case 1:
            r = {r.top + nTop + barHeight, r.left + nLeft, r.bottom - nBottom, r.right - nRight};
            break;
        case 2:
            // Left bar example: with nLeft 5 and a bar 40 wide, the left edge is 44, and the top
            // is pulled up one pixel.
            r = {r.top + nTop - 1, r.left + nLeft + barWidth - 1, r.bottom - nBottom, r.right - nRight};
            break;
        case 3:
            r = {r.top + nTop - 1, r.left + nLeft - 1, r.bottom - nBottom, r.right - (nRight + barWidth) - 1};
            break;
        case 4:
            r = {r.top + nTop - 1, r.left + nLeft - 1, r.bottom - (nBottom + barHeight) - 2,
                 r.right - nRight};
            break;
        case 5:
            r = {r.top + nTop - 1, r.left + nLeft - 1, r.bottom - nBottom, r.right - nRight};
            break;
        default:
            break;
    }
    oBrw.Move(r.top, r.left, r.width(), r.height());
}

void SELFON(kit::TWBrowse& oBrw) {
    oBrw.SelFont();
}

int NMDITOP() {
    return mdiClientRect().top;
}

int NMDILEFT() {
    return mdiClientRect().left;
}

int NMDIBOTTOM() {
    return mdiClientRect().bottom;
}

int NMDIRIGHT() {
    return mdiClientRect().right;
}

}  // namespace kx::ui
