/*
 * Turns the backend's raw mouse, menu-bar, key, wheel, activation, close and resize events for a
 * top-level window into window messages sent to the right window. An active MenuTracker takes
 * mouse input before anything else, a mouse capture overrides hit testing, and a non-activating
 * pop-up passes keys and wheel turns to the window it belongs to. Tab, Enter and Escape follow
 * dialog rules unless the focused control claims them through WM_GETDLGCODE. The last mouse
 * position on screen and the window pressed with the left button are kept between calls.
 */
#include "platform/kit/input.h"

#include "platform/kit/backend.h"
#include "platform/kit/control.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/focus.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_keys.h"
#include "platform/kit/menu/menu_metrics.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/popup.h"
#include "platform/kit/tooltip.h"
#include "platform/kit/window.h"

namespace kx::kit {
namespace {

bool isInside(TWindow* window, TWindow& top) {
    // The walk goes up through parents only while a window is a child, so it stops at the window's
    // own top level.
    for (TWindow* w = window; w; w = w->IsChild() ? w->oWnd : nullptr)
        if (w == &top) return true;
    return false;
}

struct Hit {
    TWindow* window = nullptr;
    bool client = true;  // in its client area, else in its non-client area
};

// The deepest visible window under `at` (client coordinates of `window`); a disabled control takes no
// mouse input, so the point then belongs to nobody.
Hit windowAt(TWindow& window, Point at) {
    const auto& children = window.Children();
    // Children are tried from the back of the list, so a later sibling wins where two overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        TWindow& child = **it;
        if (!child.IsVisible() || !child.GetRect().contains(at)) continue;
        // The hit window stays null here, so MouseInput drops the event rather than giving it to
        // the parent.
        if (!child.IsEnabled()) return {};
        Point origin = child.ClientOrigin();
        // Converts from the parent's client coordinates to the child's by subtracting the child's
        // position, then the offset of its client area inside it.
        Point inClient{at.x - child.nLeft - origin.x, at.y - child.nTop - origin.y};
        // A point inside the child's rectangle but outside its client area is a non-client hit on
        // the child.
        if (!child.GetCliRect().contains(inClient)) return {&child, false};
        return windowAt(child, inClient);
    }
    return {&window, true};
}

// Answers 0 for messages with no non-client form, and MouseInput then sends nothing.
unsigned nonClientMessage(unsigned nMsg) {
    switch (nMsg) {
        case WM_MOUSEMOVE:
            return WM_NCMOUSEMOVE;
        case WM_LBUTTONDOWN:
            return WM_NCLBUTTONDOWN;
        case WM_LBUTTONUP:
            return WM_NCLBUTTONUP;
        case WM_LBUTTONDBLCLK:
            return WM_NCLBUTTONDBLCLK;
        case WM_RBUTTONDOWN:
            return WM_NCRBUTTONDOWN;
        case WM_RBUTTONUP:
            return WM_NCRBUTTONUP;
        default:
            return 0;
    }
}

// The window that takes the keyboard: the focused one when it is inside `top`, else `top` itself.
TWindow* keyboardTarget(TWindow& top) {
    TWindow* focused = FocusedWindow();
    return focused && isInside(focused, top) ? focused : &top;
}

std::vector<TControl*> tabStops(TWindow& window) {
    std::vector<TControl*> out;
    for (auto& child : window.Children()) {
        if (!child->IsVisible()) continue;  // nor what is inside it
        auto* control = dynamic_cast<TControl*>(child.get());
        if (control && control->IsTabStop() && control->IsEnabled()) out.push_back(control);
        // Controls inside a container follow the container itself, which gives a depth-first order
        // over the window tree.
        for (TControl* deeper : tabStops(*child))
            out.push_back(deeper);
    }
    return out;
}

void moveTab(TWindow& top, bool backwards) {
    auto stops = tabStops(top);
    if (stops.empty()) return;
    TWindow* focused = FocusedWindow();
    std::size_t at = stops.size();
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == focused) at = i;
    // With no focused stop, the first one is taken; otherwise the choice wraps, e.g. with 3 stops,
    // going backwards from 0 gives (0 + 2) % 3 = 2.
    std::size_t next = at == stops.size() ? 0 : (at + (backwards ? stops.size() - 1 : 1)) % stops.size();
    stops[next]->SetFocus();
}

TWindow* defaultButton(TWindow& window) {
    for (auto& child : window.Children()) {
        // The first default push button found depth-first is taken.
        if (child->WinClassName() == "BUTTON" && (child->nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return child.get();
        if (TWindow* deeper = defaultButton(*child)) return deeper;
    }
    return nullptr;
}

bool isDialogKey(unsigned key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

Point& lastMouse() {
    static Point at;
    return at;
}

// The window that took the capture with the last button press.
Handle& pressed() {
    static Handle hWnd = 0;
    return hWnd;
}

// The window a non-activating pop-up belongs to, which takes the keys that reach the pop-up.
TWindow& keyboardOwner(TWindow& topLevel) {
    // Follows owners while the window is a non-activating pop-up owned from another top level, and
    // ends at the first window that is not.
    TWindow* owner = IsNonActivating(topLevel) && topLevel.oWnd ? topLevel.oWnd->TopLevel() : nullptr;
    return owner && owner != &topLevel ? keyboardOwner(*owner) : topLevel;
}

}  // namespace

void MouseInput(TWindow& topLevel, unsigned nMsg, Point at, unsigned nKeyFlags) {
    // Stored in screen coordinates, so LastMousePosition and the menu tracker do not depend on
    // which window reported the event.
    lastMouse() = ClientToScreen(topLevel, at);
    if (MenuTracker* tracker = MenuTracker::Active()) {
        tracker->Mouse(nMsg, lastMouse());
        return;
    }
    TWindow* window = &topLevel;
    Hit hit{CapturedWindow(), true};
    // A capture held inside this top level is used directly; for one held in another top level,
    // the point is converted into that window's client coordinates.
    if (hit.window && !isInside(hit.window, topLevel)) {
        // The window holding the capture takes the mouse wherever it is, in its own coordinates.
        TWindow* other = hit.window->TopLevel();
        if (other && other->lCreated) {
            at = ScreenToClient(*other, lastMouse());
            window = other;
        } else {
            // A capture held in a window whose top level is not created is ignored, and ordinary
            // hit testing applies.
            hit.window = nullptr;
        }
    }
    if (!window->IsEnabled()) return;
    if (!hit.window) hit = windowAt(*window, at);
    TWindow* target = hit.window;
    if (!target) return;
    // Holds a reference so the window outlives its own handlers even if they destroy it.
    auto keep = target->shared_from_this();
    // The point is made relative to the target: the top level uses it as it is, and a child
    // subtracts its rectangle within the top level.
    Rect origin = target == window ? Rect{} : target->RectInTopLevel();
    Point inTarget{at.x - origin.left, at.y - origin.top};
    LParam where = MakeLong(static_cast<unsigned>(inTarget.x), static_cast<unsigned>(inTarget.y));
    if (!hit.client) {
        // Non-client messages carry the NcHitTest result and the screen position instead of client
        // coordinates.
        if (unsigned nc = nonClientMessage(nMsg))
            target->SendMsg(
                nc, static_cast<WParam>(target->NcHitTest(inTarget)),
                MakeLong(static_cast<unsigned>(lastMouse().x), static_cast<unsigned>(lastMouse().y)));
        return;
    }
    if (nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN) HideToolTip();
    if (nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_LBUTTONDBLCLK)
        // A click activates the windows it falls in (an MDI child comes to the front).
        for (TWindow* w = target; w && w->IsChild(); w = w->oWnd)
            w->SendMsg(WM_MOUSEACTIVATE, window->hWnd, MakeLong(HTCLIENT, nMsg));
    if (nMsg == WM_LBUTTONDOWN) {
        // The pressed window holds the mouse until the button is let go (a capture it takes itself stays).
        SetCapture(target);
        pressed() = target->hWnd;
        auto* control = dynamic_cast<TControl*>(target);
        if (control && control->IsTabStop()) control->SetFocus();
    }
    if (nMsg == WM_LBUTTONUP) {
        // Let go before the handler runs: a click may open a modal dialog that needs the mouse.
        if (CapturedWindow() && CapturedWindow()->hWnd == pressed()) SetCapture(nullptr);
        pressed() = 0;
    }
    target->SendMsg(nMsg, nKeyFlags, where);
}

void MenuBarMouseInput(TWindow& topLevel, unsigned nMsg, Point at) {
    int height = MenuBarHeight(topLevel);
    Point screen = ClientToScreen(topLevel, {at.x, at.y - height});
    if (MenuTracker* tracker = MenuTracker::Active()) {
        tracker->Mouse(nMsg, screen);
        return;
    }
    if (!topLevel.IsEnabled() || height == 0 || topLevel.MenuBarMouse(nMsg, at) || nMsg != WM_LBUTTONDOWN)
        return;
    auto bar = topLevel.oMenu;
    auto rects = BarItemRects(*bar, topLevel.GetCliRect().width());
    if (int item = ItemAt(rects, *bar, at); item >= 0) MenuTracker::TrackBar(topLevel, item, true);
}

void KeyInput(TWindow& topLevel, unsigned nMsg, unsigned nKey, unsigned nFlags) {
    // Keys reaching a non-activating pop-up are handled wholly as if they had arrived at its
    // owner.
    if (&keyboardOwner(topLevel) != &topLevel) return KeyInput(keyboardOwner(topLevel), nMsg, nKey, nFlags);
    // A disabled window still passes keys on while a menu is being tracked.
    if (!topLevel.IsEnabled() && !MenuTracker::Active()) return;
    // Menu keys and the window's own key translation come first, and either one taking the key
    // ends the call.
    if (TranslateMenuKey(topLevel, nMsg, nKey) || topLevel.TranslateKey(nMsg, nKey)) return;
    TWindow* target = keyboardTarget(topLevel);
    auto keep = target->shared_from_this();
    unsigned wants =
        target == &topLevel ? 0 : static_cast<unsigned>(target->SendMsg(WM_GETDLGCODE, nKey).value_or(0));
    bool dialogKey =
        isDialogKey(nKey) && !(wants & DLGC_WANTALLKEYS) && !(nKey == VK_TAB && (wants & DLGC_WANTTAB));
    if (nMsg == WM_KEYDOWN && dialogKey) {
        if (nKey == VK_TAB) {
            moveTab(topLevel, (nFlags & MK_SHIFT) != 0);
        } else if (nKey == VK_ESCAPE) {
            topLevel.SendMsg(WM_COMMAND, IDCANCEL);
        } else if (TWindow* button = defaultButton(topLevel); button && button->IsEnabled()) {
            button->SendMsg(BM_CLICK);
        } else {
            topLevel.SendMsg(WM_COMMAND, IDOK);
        }
        return;
    }
    if (nMsg == WM_CHAR && dialogKey) return;  // consumed with its key-down, as IsDialogMessage does
    target->SendMsg(nMsg, nKey, nFlags);
}

void WheelInput(TWindow& topLevel, Point at, int nDelta, unsigned nKeyFlags) {
    if (&keyboardOwner(topLevel) != &topLevel) {
        TWindow& owner = keyboardOwner(topLevel);
        // The point is mapped through screen coordinates into the owner's client area.
        return WheelInput(owner, ScreenToClient(owner, ClientToScreen(topLevel, at)), nDelta, nKeyFlags);
    }
    if (!topLevel.IsEnabled()) return;
    Point origin = topLevel.ClientOrigin();
    LParam onScreen = MakeLong(static_cast<unsigned>(topLevel.nLeft + origin.x + at.x),
                               static_cast<unsigned>(topLevel.nTop + origin.y + at.y));
    // The key flags go in the low half and the delta in the high half.
    auto keysAndDelta = static_cast<WParam>(MakeLong(nKeyFlags, static_cast<unsigned>(nDelta)));
    auto keep = topLevel.shared_from_this();
    for (TWindow* target = keyboardTarget(topLevel); target;
         target = target->IsChild() ? target->oWnd : nullptr)
        if (target->SendMsg(WM_MOUSEWHEEL, keysAndDelta, onScreen)) return;
}

void ActivateInput(TWindow& topLevel, bool lActive) {
    auto keep = topLevel.shared_from_this();
    topLevel.SendMsg(WM_ACTIVATE, lActive ? WA_ACTIVE : WA_INACTIVE);
    // Focus is restored only on activation, and only when no window inside already holds it.
    if (!lActive || !topLevel.IsEnabled() || keyboardTarget(topLevel) != &topLevel) return;
    TWindow* back = LastFocusedIn(topLevel);
    // A remembered focus that is hidden or disabled is replaced by the first tab stop.
    if (!back || !back->IsVisible() || !back->IsEnabled()) {
        auto stops = tabStops(topLevel);
        back = stops.empty() ? nullptr : stops.front();
    }
    if (back) back->SetFocus();
}

void CloseRequest(TWindow& topLevel) {
    topLevel.SendMsg(WM_CLOSE);
}

void Resized(TWindow& topLevel, Size client) {
    Rect insets = topLevel.NonClientInsets();
    topLevel.Move(topLevel.nTop, topLevel.nLeft, client.cx + insets.left + insets.right,
                  client.cy + insets.top + insets.bottom);
}

void MouseLeave(TWindow& topLevel) {
    TWindow* shown = ShownToolTip();
    // Only a tooltip whose owner lies in this top level is hidden.
    if (shown && shown->oWnd && shown->oWnd->TopLevel() == &topLevel) HideToolTip();
}

Point LastMousePosition() {
    return lastMouse();
}

bool IsKeyDown(unsigned nVirtualKey) {
    return CurrentBackend().IsKeyDown(nVirtualKey);
}

bool IsKeyToggled(unsigned nVirtualKey) {
    return CurrentBackend().IsKeyToggled(nVirtualKey);
}

}  // namespace kx::kit
