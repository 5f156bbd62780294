#pragma once
// The keyboard focus and the mouse capture: one window each for the process, as in Windows.

namespace kx::kit {

class TWindow;

TWindow* FocusedWindow();
// Sends WM_KILLFOCUS to the window losing the focus and WM_SETFOCUS to the one receiving it.
void MoveFocus(TWindow* window);
void ClearFocus();
TWindow* CapturedWindow();
void SetCapture(TWindow* window);
// A window being destroyed gives up the focus and the capture.
void ForgetWindow(TWindow& window);

}  // namespace kx::kit
