#include "platform/kit/focus.h"

#include "platform/kit/window.h"

namespace kx::kit {
namespace {

TWindow* focused = nullptr;
TWindow* captured = nullptr;

}  // namespace

TWindow* FocusedWindow() {
    return focused;
}

void MoveFocus(TWindow* window) {
    if (window == focused) return;
    TWindow* old = focused;
    focused = window;
    if (old) old->SendMsg(WM_KILLFOCUS, window ? window->hWnd : 0);
    if (window && focused == window) window->SendMsg(WM_SETFOCUS, old ? old->hWnd : 0);
}

void ClearFocus() {
    MoveFocus(nullptr);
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
}

}  // namespace kx::kit
