#pragma once
// Pop-up windows: top-level windows (WS_POPUP) that a control puts on the screen above its own window, such
// as a combo box's list or a tooltip. A pop-up with WS_EX_NOACTIVATE is shown without being activated: the
// keyboard stays with the window it belongs to (keys that reach the pop-up go on to its owner's window), and
// the focus does not move.

#include "platform/kit/window.h"

namespace kx::kit {

// Puts the pop-up on the screen at its rectangle (screen coordinates), making its back-end window the first
// time; a visible one is left as it is.
void ShowPopup(TWindow& popup);
// Takes it off the screen; its back-end window stays for the next show.
void HidePopup(TWindow& popup);
// Ends its back-end window (WM_DESTROY first).
void DestroyPopup(TWindow& popup);
bool IsNonActivating(const TWindow& window);

}  // namespace kx::kit
