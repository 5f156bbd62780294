/*
 * Tracks the single focused window and the single captured window as plain pointers, plus a map
 * from each top-level window's handle to the handle of the window focused last inside it.
 * MoveFocus updates the pointer and the map before it sends the focus messages, so handlers
 * already see the new state. ForgetWindow must run when a window is destroyed, so that neither
 * pointer dangles.
 */
#include "platform/kit/focus.h"

#include <map>

#include "platform/kit/window.h"

namespace kx::kit {
namespace {

TWindow* focused = nullptr;
TWindow* captured = nullptr;

// Top-level window -> the window that had the focus last inside it, by handle: either may be gone.
std::map<Handle, Handle>& lastFocus() {
    static std::map<Handle, Handle> last;
    return last;
}

}  // namespace

TWindow* FocusedWindow() {
    return focused;
}

void MoveFocus(TWindow* window) {
    if (window == focused) return;
    TWindow* old = focused;
    focused = window;
    // The map stores handles, not pointers, so a window destroyed later leaves only a stale
    // handle, which LastFocusedIn checks.
    if (window)
        if (TWindow* top = window->TopLevel()) lastFocus()[top->hWnd] = window->hWnd;
    if (old) old->SendMsg(WM_KILLFOCUS, window ? window->hWnd : 0);
    // A WM_KILLFOCUS handler may move the focus elsewhere. In that case WM_SETFOCUS is not sent to
    // a window that no longer has the focus.
    if (window && focused == window) window->SendMsg(WM_SETFOCUS, old ? old->hWnd : 0);
}

void ClearFocus() {
    MoveFocus(nullptr);
}

bool IsWithin(const TWindow* window, const TWindow* ancestor) {
    // Climbs parents only while the window is a child, so the walk stops at a top-level window and
    // never follows its owner.
    for (const TWindow* w = window; w; w = w->IsChild() ? w->oWnd : nullptr)
        if (w == ancestor) return true;
    return false;
}

void ClearFocusWithin(const TWindow& window) {
    if (IsWithin(focused, &window)) ClearFocus();
}

TWindow* LastFocusedIn(TWindow& topLevel) {
    auto found = lastFocus().find(topLevel.hWnd);
    if (found == lastFocus().end()) return nullptr;
    TWindow* window = WindowFromHandle(found->second);
    // The stored handle may now name no window, or a window that has moved to another top-level
    // window. Both give nullptr.
    return window && window->TopLevel() == &topLevel ? window : nullptr;
}

TWindow* CapturedWindow() {
    return captured;
}

void SetCapture(TWindow* window) {
    captured = window;
}

void ForgetWindow(TWindow& window) {
    if (focused == &window) focused = nullptr;
    if (captured == &window) captured = nullptr;
    // Removes only the entry kept for this window as a top-level window. Entries that point at it
    // from elsewhere stay until LastFocusedIn rejects them.
    lastFocus().erase(window.hWnd);
}

}  // namespace kx::kit
