#pragma once
// Entry points through which a back end hands input to the kit. Coordinates are in the top-level window's
// client area. The kit finds the control under the mouse (or the one holding the capture), the control with
// the focus for keys, and applies the dialog keys (Enter, Escape, Tab) as Windows dialogs do.

#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;

// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE; MK_* flags.
// Over the non-client area of a child that has one (an MDI child's caption and frame) they become the
// WM_NC* messages, with the hit-test code in wParam and the point on the screen; while a
// menu is tracked they go to the menu.
void MouseInput(TWindow& topLevel, unsigned nMsg, Point at, unsigned nKeyFlags = 0);
// The mouse over the menu bar, for back ends whose native frame leaves the bar to the kit; `at` is in the
// bar (its top left at (0, 0)). A click on an entry opens it.
void MenuBarMouseInput(TWindow& topLevel, unsigned nMsg, Point at);
// WM_KEYDOWN, WM_KEYUP (virtual keys) and WM_CHAR (a CP1252 byte); WM_SYSKEYDOWN, WM_SYSKEYUP and WM_SYSCHAR
// while Alt is held. Menu keys and accelerators are taken first (menu_keys.h), then the window's own
// (TWindow::TranslateKey).
void KeyInput(TWindow& topLevel, unsigned nMsg, unsigned nKey, unsigned nFlags = 0);
// WM_MOUSEWHEEL: `nDelta` in multiples of WHEEL_DELTA, positive away from the user, at a point of the client
// area. It goes to the window with the focus and up its parents until one handles it.
void WheelInput(TWindow& topLevel, Point at, int nDelta, unsigned nKeyFlags = 0);
// The window became the active one (focus in) or stopped being it (focus out): WM_ACTIVATE. Coming back it
// gives the focus to the control that had it when the window was left (else the first tab stop), as
// dialogs do; going away leaves the focus where it is, so no valid action runs for a switch of windows.
void ActivateInput(TWindow& topLevel, bool lActive);
// The close box, Alt+F4 or the system menu's Close: a close request that the valid action may refuse.
void CloseRequest(TWindow& topLevel);
// The user resized the window; `client` is the new client size.
void Resized(TWindow& topLevel, Size client);
// The mouse left the window's client area (a tooltip of a window inside it goes).
void MouseLeave(TWindow& topLevel);
// Where the mouse was last seen over a kit window, on the screen.
Point LastMousePosition();
// Whether a key is held down at this moment (GetKeyState), as the back end in force sees it.
bool IsKeyDown(unsigned nVirtualKey);
// Whether a toggle key (VK_CAPITAL, VK_NUMLOCK, VK_INSERT) is switched on.
bool IsKeyToggled(unsigned nVirtualKey);

}  // namespace kx::kit
