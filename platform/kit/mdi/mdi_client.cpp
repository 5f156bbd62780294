/*
 * Keeps the MDI children of one client window and their stacking order, where the last entry of
 * Children() is the top of the pile and active_ holds the active child's handle. ActivateChild
 * reorders that list, moves keyboard focus into the chosen child and tells the frame, so the
 * frame's caption and menu bar can follow a maximised child. Tile and Cascade restore any
 * maximised child, then place the shown, non-minimised children in the area above the icon rows
 * and store those rectangles as their restored ones. The WM_MDI* messages in HandleEvent reach the
 * same methods, and Forget undoes Adopt when a child closes.
 */
#include "platform/kit/mdi/mdi_client.h"

#include <algorithm>

#include "platform/kit/control.h"
#include "platform/kit/focus.h"
#include "platform/kit/mdi/mdi_arrange.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_frame.h"

namespace kx::kit {
namespace {

// Depth-first search in child order. A control counts only when it is a tab stop, visible and
// enabled; otherwise its own children are searched before the next sibling. Returns nullptr when
// nothing qualifies.
TWindow* firstTabStop(TWindow& window) {
    for (auto& child : window.Children()) {
        auto* control = dynamic_cast<TControl*>(child.get());
        if (control && control->IsTabStop() && control->IsVisible() && control->IsEnabled()) return control;
        if (TWindow* deeper = firstTabStop(*child)) return deeper;
    }
    return nullptr;
}

}  // namespace

TMdiClient::TMdiClient() {
    nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    nClrPane = GetSysColor(COLOR_APPWORKSPACE);
}

TMdiChild* TMdiClient::GetActive() const {
    // active_ is only a handle, so the window it names is checked: it must still be an MDI child
    // of this client and not ended, else nullptr.
    auto* child = dynamic_cast<TMdiChild*>(WindowFromHandle(active_));
    return child && child->oWnd == this && !child->lEnded() ? child : nullptr;
}

std::vector<TMdiChild*> TMdiClient::Pile() const {
    std::vector<TMdiChild*> pile;
    const auto& children = Children();
    // Walks from the end because the last entry of Children() is the top of the pile, where
    // ActivateChild rotates the active child; hidden children are left out.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* child = dynamic_cast<TMdiChild*>(it->get()); child && child->IsVisible())
            pile.push_back(child);
    return pile;
}

void TMdiClient::Adopt(const std::shared_ptr<TMdiChild>& child) {
    // aWnd keeps creation order for Zoomed, ArrangeIcons, IconizeAll and CloseAll; the stacking
    // order is the one Children() gives.
    aWnd.push_back(child);
    AddControl(child);
}

void TMdiClient::Forget(TMdiChild* child) {
    // keep holds the child alive while it is erased from aWnd, aControls and the child list, which
    // all own it.
    auto keep = child->shared_from_this();
    bool wasActive = active_ == child->hWnd;
    bool wasZoomed = child->lZoomed();
    std::erase_if(aWnd, [child](const auto& w) { return w.get() == child; });
    std::erase_if(aControls, [child](const auto& w) { return w.get() == child; });
    auto children = Children();
    std::erase_if(children, [child](const auto& w) { return w.get() == child; });
    SetChildren(std::move(children));
    RefreshRect(child->GetRect());
    if (wasActive) {
        // active_ is cleared first, so GetActive returns nullptr inside ActivateChild and the
        // closing child is not treated as the previous one: no focus is saved in it and no Restore
        // is run on it.
        active_ = 0;
        auto pile = Pile();
        if (!pile.empty()) ActivateChild(pile.front());
    }
    if (wasZoomed) ZoomChanged();
    ArrangeIcons();
}

void TMdiClient::ActivateChild(TMdiChild* child) {
    // nullptr and children of another client are ignored.
    if (!child || child->oWnd != this) return;
    TMdiChild* previous = GetActive();
    auto children = Children();
    auto found =
        std::find_if(children.begin(), children.end(), [child](const auto& w) { return w.get() == child; });
    // Rotating the found entry to the end puts it on top of the pile; e.g. A,B,C with A chosen
    // becomes B,C,A. Nothing is rewritten when it is already last.
    if (found != children.end() && found != children.end() - 1) {
        std::rotate(found, found + 1, children.end());
        SetChildren(std::move(children));
    }
    active_ = child->hWnd;
    if (previous && previous != child) {
        TWindow* focused = FocusedWindow();
        // The child losing activation remembers the focused window, but only when focus is inside
        // it, so a later activation can give that focus back.
        previous->lastFocus_ = IsWithin(focused, previous) ? focused->hWnd : 0;
        // A maximised child hands its state on, as Windows keeps the pile maximised.
        if (previous->lZoomed() && !child->lIconic()) {
            previous->Restore();
            child->Maximize();
        }
        RefreshRect(previous->GetRect());
    }
    RefreshRect(child->GetRect());
    // Focus moves only when it is not already inside the child and the child is not minimised. The
    // remembered window is used while it is still inside, visible and enabled, else the first tab
    // stop. With neither, focus is cleared only when it was somewhere in this client.
    if (!IsWithin(FocusedWindow(), child) && !child->lIconic()) {
        TWindow* back = WindowFromHandle(child->lastFocus_);
        if (!back || !IsWithin(back, child) || !back->IsVisible() || !back->IsEnabled())
            back = firstTabStop(*child);
        if (back)
            back->SetFocus();
        else if (IsWithin(FocusedWindow(), this))
            ClearFocus();
    }
    // The frame is told only on a real change, so activating the active child again does not
    // rebuild the caption.
    if (oFrame && previous != child) oFrame->ChildActivated();
}

TMdiChild* TMdiClient::Zoomed() const {
    // The first shown, maximised child in creation order, or nullptr.
    for (const auto& child : aWnd)
        if (child->IsVisible() && child->lZoomed()) return child.get();
    return nullptr;
}

void TMdiClient::ZoomChanged() {
    if (oFrame) oFrame->ChildActivated();
}

Rect TMdiClient::arrangeArea() const {
    Rect area = GetCliRect();
    int icons = 0;
    for (const auto& child : aWnd)
        icons += child->IsVisible() && child->lIconic();
    area.bottom -= IconRowsHeight(area, icons);
    return area;
}

void TMdiClient::Tile(bool lHorizontal) {
    std::vector<TMdiChild*> windows;
    // Minimised children are skipped. The list is in pile order, so the active child gets the
    // first rectangle; each rectangle also becomes the child's restored one.
    for (TMdiChild* child : Pile())
        if (!child->lIconic()) windows.push_back(child);
    if (TMdiChild* zoomed = Zoomed()) zoomed->Restore();
    auto rects = TileRects(arrangeArea(), static_cast<int>(windows.size()), lHorizontal);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Place(rects[i]);
        windows[i]->restored_ = rects[i];
    }
}

void TMdiClient::Cascade() {
    std::vector<TMdiChild*> windows;
    for (TMdiChild* child : Pile())
        if (!child->lIconic()) windows.push_back(child);
    if (TMdiChild* zoomed = Zoomed()) zoomed->Restore();
    // The bottom of the pile starts at the top left; the active child ends on top.
    std::reverse(windows.begin(), windows.end());
    auto rects = CascadeRects(arrangeArea(), static_cast<int>(windows.size()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Place(rects[i]);
        windows[i]->restored_ = rects[i];
    }
}

void TMdiClient::Next() {
    auto pile = Pile();
    // With fewer than two shown children there is nothing to switch to.
    if (pile.size() < 2) return;
    TMdiChild* current = pile.front();
    // E.g. Children A,B,C gives pile C,B,A: activating B rotates Children to A,C,B, then C moves
    // to the front giving C,A,B, so the pile reads B,A,C.
    ActivateChild(pile[1]);
    // The one left goes to the back of the pile.
    auto children = Children();
    auto found = std::find_if(children.begin(), children.end(),
                              [current](const auto& w) { return w.get() == current; });
    if (found != children.end()) {
        std::shared_ptr<TWindow> moved = *found;
        children.erase(found);
        children.insert(children.begin(), moved);
        SetChildren(std::move(children));
    }
    Refresh();
}

void TMdiClient::ArrangeIcons() {
    std::vector<TMdiChild*> icons;
    for (const auto& child : aWnd)
        if (child->IsVisible() && child->lIconic()) icons.push_back(child.get());
    // Uses the whole client rectangle, not arrangeArea, because the icons sit in the very rows
    // that area leaves out; iconRect_ keeps each icon's place.
    auto rects = IconRects(GetCliRect(), static_cast<int>(icons.size()));
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i]->Place(rects[i]);
        icons[i]->iconRect_ = rects[i];
    }
}

void TMdiClient::IconizeAll() {
    // Loops over a copy of aWnd, so changes to aWnd during the loop do not disturb it.
    for (const auto& child : std::vector(aWnd))
        if (child->IsVisible()) child->Minimize();
}

bool TMdiClient::CloseAll() {
    bool all = true;
    for (const auto& child : std::vector(aWnd))
        all = child->End() && all;
    return all;
}

LResult TMdiClient::ReSize(int nSizeType, int nNewWidth, int nNewHeight) {
    // The maximised child is kept filling the new client rectangle, and the icon rows are laid out
    // again before the base class handles the size.
    if (TMdiChild* zoomed = Zoomed()) zoomed->Place(GetCliRect());
    ArrangeIcons();
    return TWindow::ReSize(nSizeType, nNewWidth, nNewHeight);
}

LResult TMdiClient::HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) {
    // For messages that name a child, wParam carries its handle. Destroy, restore and maximise
    // ignore children of other clients; for activate, ActivateChild makes the same check.
    auto* child = dynamic_cast<TMdiChild*>(WindowFromHandle(static_cast<Handle>(nWParam)));
    switch (nMsg) {
        case WM_MDIDESTROY:
            if (child && child->oWnd == this) child->End();
            return 0;
        case WM_MDIACTIVATE:
            ActivateChild(child);
            return 0;
        case WM_MDIRESTORE:
            if (child && child->oWnd == this) child->Restore();
            return 0;
        case WM_MDINEXT:
            Next();
            return 0;
        case WM_MDIMAXIMIZE:
            if (child && child->oWnd == this) child->Maximize();
            return 0;
        case WM_MDITILE:
            Tile((nWParam & MDITILE_HORIZONTAL) != 0);
            // Tile and cascade return 1, the other handled messages 0, and WM_MDIGETACTIVE returns
            // the active child's handle or 0.
            return 1;
        case WM_MDICASCADE:
            Cascade();
            return 1;
        case WM_MDIICONARRANGE:
            ArrangeIcons();
            return 0;
        case WM_MDIGETACTIVE:
            return GetActive() ? GetActive()->hWnd : 0;
        default:
            return TWindow::HandleEvent(nMsg, nWParam, nLParam);
    }
}

void TMdiClient::ListDataMembers(DataMembers& a) const {
    TWindow::ListDataMembers(a);
    a.Add("aWnd", aWnd);
    a.Add("oFrame", oFrame);
}

}  // namespace kx::kit
