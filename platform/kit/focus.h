#pragma once
// The keyboard focus and the mouse capture: one window each for the process, as in Windows. Each top-level
// window remembers the window inside it that had the focus last, to give it back when the window is
// activated again.

namespace kx::kit {

class TWindow;

TWindow* FocusedWindow();
// Sends WM_KILLFOCUS to the window losing the focus and WM_SETFOCUS to the one receiving it.
void MoveFocus(TWindow* window);
void ClearFocus();
// Whether `window` is `ancestor` or lies inside it (through parents, not owners).
bool IsWithin(const TWindow* window, const TWindow* ancestor);
// A window going away gives up the focus held inside it.
void ClearFocusWithin(const TWindow& window);
// The window inside `topLevel` that had the focus last, if it is still there.
TWindow* LastFocusedIn(TWindow& topLevel);
TWindow* CapturedWindow();
void SetCapture(TWindow* window);
// A window being destroyed gives up the focus and the capture.
void ForgetWindow(TWindow& window);

}  // namespace kx::kit
