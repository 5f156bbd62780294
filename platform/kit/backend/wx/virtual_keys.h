#pragma once
// wx key codes as Windows virtual keys, for the kit's WM_KEYDOWN / WM_KEYUP.

namespace kx::kit::wx {

// The virtual key for a wx key code; 0 for keys Windows has no code for.
unsigned VirtualKey(int wxKeyCode);

}  // namespace kx::kit::wx
