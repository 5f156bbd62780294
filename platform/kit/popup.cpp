/*
 * Shows, hides and ends pop-up windows, making the back-end window on the first show, and keeps
 * lCreated and WS_VISIBLE in step with it.
 */
#include "platform/kit/popup.h"

#include "platform/kit/backend.h"

namespace kx::kit {

// A child window never counts, whatever its extended style.
bool IsNonActivating(const TWindow& window) {
    return !window.IsChild() && (window.nExStyle & WS_EX_NOACTIVATE) != 0;
}

void ShowPopup(TWindow& popup) {
    if (popup.lCreated) {
        popup.Show();
        return;
    }
    // The window's own state reads as created and visible before the back end is asked to make it.
    popup.nStyle |= WS_VISIBLE;
    popup.lCreated = true;
    CurrentBackend().CreateWindow(popup);
    CurrentBackend().ShowWindow(popup, true);
}

void HidePopup(TWindow& popup) {
    popup.Hide();
}

void DestroyPopup(TWindow& popup) {
    if (!popup.lCreated) return;
    // The held reference keeps the window alive while WM_DESTROY is handled and the back end lets
    // go of it.
    auto keep = popup.shared_from_this();
    popup.SendMsg(WM_DESTROY);
    CurrentBackend().DestroyWindow(popup);
    popup.lCreated = false;
    popup.nStyle &= ~WS_VISIBLE;
}

}  // namespace kx::kit
