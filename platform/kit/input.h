#pragma once
// Entry points through which a back end hands input to the kit. Coordinates are in the top-level window's
// client area. The kit finds the control under the mouse (or the one holding the capture), the control with
// the focus for keys, and applies the dialog keys (Enter, Escape, Tab) as Windows dialogs do.

#include "platform/kit/geometry.h"

namespace kx::kit {

class TWindow;

// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE; MK_* flags.
void MouseInput(TWindow& topLevel, unsigned nMsg, Point at, unsigned nKeyFlags = 0);
// WM_KEYDOWN, WM_KEYUP (virtual keys) and WM_CHAR (a CP1252 byte).
void KeyInput(TWindow& topLevel, unsigned nMsg, unsigned nKey, unsigned nFlags = 0);
// The close box, Alt+F4 or the system menu's Close: a close request that the valid action may refuse.
void CloseRequest(TWindow& topLevel);
// The user resized the window; `client` is the new client size.
void Resized(TWindow& topLevel, Size client);

}  // namespace kx::kit
