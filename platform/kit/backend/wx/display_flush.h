#pragma once
// Sends what GTK queued for the X server now, so that a change (the hourglass) shows while the program
// works without looking at its input. Nothing on other displays. Apart from the rest: X11's headers define
// names that clash with ordinary code.

namespace kx::kit::wx {

void FlushDisplay();

}  // namespace kx::kit::wx
