/*
 * The window that shows one open pop-up menu. Open sizes it from LayOutPopup, keeps it on the
 * screen, shows it and refreshes it. Paint draws the menu with its lit item. ItemOnScreen and
 * ItemAtScreen redo the layout on each call and shift it by the window's screen position, so they
 * agree with what Paint draws.
 */
#include "platform/kit/menu/menu_popup.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_metrics.h"
#include "platform/kit/menu/menu_painter.h"
#include "platform/kit/popup.h"

namespace kx::kit {

std::shared_ptr<TMenuPopup> TMenuPopup::Open(std::shared_ptr<TMenu> menu, TWindow& owner, Point at) {
    auto popup = std::make_shared<TMenuPopup>();
    popup->oPopupMenu = std::move(menu);
    // Commands and message text belong to the owner's top-level window.
    popup->oWnd = owner.TopLevel();
    popup->nStyle = WS_POPUP;
    popup->nExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    Size size = LayOutPopup(*popup->oPopupMenu).size;
    Size screen = CurrentBackend().ScreenSize();
    // Kept on the screen: with a screen 800 wide and a pop-up 200 wide, x 700 becomes 600. A
    // pop-up wider than the screen starts at 0.
    at.x = std::max(0, std::min(at.x, screen.cx - size.cx));
    at.y = std::max(0, std::min(at.y, screen.cy - size.cy));
    // Move takes top and left first, then width and height.
    popup->Move(at.y, at.x, size.cx, size.cy);
    ShowPopup(*popup);
    popup->Refresh();
    return popup;
}

TMenuPopup::~TMenuPopup() {
    // The native window is destroyed only if one was created.
    if (lCreated) CurrentBackend().DestroyWindow(*this);
}

// Nothing is erased here; Paint fills the whole pop-up itself.
void TMenuPopup::EraseBackground(Canvas&) {}

void TMenuPopup::Paint() {
    DrawPopupMenu(*hDC, *oPopupMenu, nLit);
}

void TMenuPopup::SetLit(int nItem) {
    // Repaints only when the lit item changes.
    if (nItem == nLit) return;
    nLit = nItem;
    Refresh();
}

Rect TMenuPopup::ItemOnScreen(int nItem) const {
    auto rects = LayOutPopup(*oPopupMenu).aItems;
    if (nItem < 0 || nItem >= static_cast<int>(rects.size())) return {};
    return rects[static_cast<std::size_t>(nItem)].offset(nLeft, nTop);
}

int TMenuPopup::ItemAtScreen(Point at) const {
    // The screen point is moved into the pop-up's own coordinates before hit-testing.
    return ItemAt(LayOutPopup(*oPopupMenu).aItems, *oPopupMenu, {at.x - nLeft, at.y - nTop});
}

void TMenuPopup::Close() {
    DestroyPopup(*this);
}

void TMenuPopup::ListDataMembers(DataMembers& a) const {
    TWindow::ListDataMembers(a);
    a.AddObject("oPopupMenu", oPopupMenu, "TMENU");
    a.Add("nLit", nLit);
}

}  // namespace kx::kit
