/*
 * Keeps the items of a menu bar or pop-up, each menu registered as a GDI object so programs reach
 * it through hMenu. Sub-menus link back through oParentItem, so a change anywhere in the tree
 * climbs to the root, and the bar is redrawn only when that root is its window's current menu. Id
 * lookups and removal search depth-first into sub-menus.
 */
#include "platform/kit/menu/menu.h"

#include <algorithm>

#include "platform/kit/backend.h"
#include "platform/kit/brush.h"
#include "platform/kit/image.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

// Items made without an id are numbered from here, as the class library numbers them.
int nextItemId = 20000;

}  // namespace

TMenu::TMenu() : nClrPane(GetSysColor(COLOR_MENU)), nClrText(GetSysColor(COLOR_MENUTEXT)) {}

std::shared_ptr<TMenu> TMenu::New(bool lPopup) {
    // new is used because the constructor is private, which make_shared could not reach.
    std::shared_ptr<TMenu> menu(new TMenu);
    menu->lPopup = lPopup;
    menu->hMenu = AddGdiObject(GdiKind::Menu, menu, false);
    return menu;
}

TMenu::~TMenu() {
    DeleteGdiObject(hMenu);
}

TMenuItem& TMenu::Add(std::shared_ptr<TMenuItem> item) {
    // Separators never get an id; other items without one take the next number from 20000 up,
    // shared across all menus.
    if (item->nId == 0 && !item->lSeparator) item->nId = nextItemId++;
    item->oMenu = this;
    // The sub-menu learns its parent item, so Root and Changed can climb to the bar.
    if (item->oSubMenu) item->oSubMenu->oParentItem = item.get();
    aItems.push_back(std::move(item));
    Changed();
    return *aItems.back();
}

TMenuItem& TMenu::AddSeparator() {
    auto item = std::make_shared<TMenuItem>();
    item->lSeparator = true;
    return Add(std::move(item));
}

bool TMenu::DelMenuItem(int nId) {
    for (auto it = aItems.begin(); it != aItems.end(); ++it) {
        // Each item is checked before its sub-menu is searched, and only the first match is
        // removed; separators never match.
        if ((*it)->nId == nId && !(*it)->lSeparator) {
            aItems.erase(it);
            Changed();
            return true;
        }
        if ((*it)->oSubMenu && (*it)->oSubMenu->DelMenuItem(nId)) return true;
    }
    return false;
}

TMenuItem* TMenu::GetMenuItem(int nId) {
    for (auto& item : aItems) {
        if (item->nId == nId && !item->lSeparator) return item.get();
        if (item->oSubMenu)
            if (TMenuItem* deeper = item->oSubMenu->GetMenuItem(nId)) return deeper;
    }
    return nullptr;
}

void TMenu::SetHeightMenuBar(int nHeight) {
    // A negative height becomes 0, the system height. Only a bar that is its window's current menu
    // makes the window recompute its non-client area.
    nMenuBarHeight = std::max(0, nHeight);
    if (!lPopup && oWnd && oWnd->oMenu.get() == this) oWnd->NonClientChanged();
}

int TMenu::BarHeight() const {
    return nMenuBarHeight > 0 ? nMenuBarHeight : GetSystemMetrics(SM_CYMENU);
}

void TMenu::DrawMenuBar() {
    // Pop-ups and the bars of windows not yet created are skipped.
    if (lPopup || !oWnd || !oWnd->lCreated) return;
    CurrentBackend().MenuBarChanged(*oWnd);
}

void TMenu::Changed() {
    TMenu& root = Root();
    // Forwarded to the root, so only the root decides whether a bar is redrawn.
    if (&root != this) return root.Changed();
    if (!lPopup && oWnd && oWnd->oMenu.get() == this) DrawMenuBar();
}

void TMenu::Activate(int nRow, int nCol, TWindow* window) {
    if (!window) return;
    oWnd = window;
    TrackPopupMenu(shared_from_this(), *window, {nCol, nRow});
}

void TMenu::EvalWhen() {
    for (auto& item : aItems)
        if (item->bWhen) item->lActive = item->bWhen();
}

void TMenu::End() {
    // Sub-menus end first, then the handle is released. When this menu is its window's bar, keep
    // holds it while SetMenu(nullptr) drops the window's reference.
    for (auto& item : aItems)
        if (item->oSubMenu) item->oSubMenu->End();
    DeleteGdiObject(hMenu);
    if (oWnd && oWnd->oMenu.get() == this) {
        auto keep = shared_from_this();
        oWnd->SetMenu(nullptr);
    }
    oWnd = nullptr;
}

TMenu& TMenu::Root() {
    TMenu* menu = this;
    // The climb stops at an item with no owning menu.
    while (menu->oParentItem && menu->oParentItem->oMenu)
        menu = menu->oParentItem->oMenu;
    return *menu;
}

Colour TMenu::PaneColour() const {
    // A brush carrying an image falls back to nClrPane.
    return oBrush && !oBrush->oImage ? oBrush->nRGBColor : nClrPane;
}

int MenuBarHeight(const TWindow& window) {
    // A pop-up menu takes no bar space.
    return window.oMenu && !window.oMenu->lPopup ? window.oMenu->BarHeight() : 0;
}

}  // namespace kx::kit
