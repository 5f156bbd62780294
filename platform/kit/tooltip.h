#pragma once
// Tooltips. When the mouse rests over a window for kToolTipDelay milliseconds of the kit's clock and the
// window's GetToolTip() is not empty, a pop-up ("tooltips_class32": topmost, never activated, a thin
// border, black text on 0xE1FFFF) shows the text below the mouse. It goes when the mouse moves over
// another window, leaves the kit's windows or presses a button. The kit's mouse moves call CheckToolTip;
// a window that handles its mouse moves itself calls it too.

#include <string>

namespace kx::kit {

class TWindow;

inline constexpr unsigned kToolTipDelay = 500;
inline constexpr unsigned kToolTipBack = 0xE1FFFF;

// The mouse moved over the window: a tooltip of another window goes, and the wait for this one's starts
// again.
void CheckToolTip(TWindow& window);
void HideToolTip();
// The tooltip pop-up while it is shown, else nullptr.
TWindow* ShownToolTip();

}  // namespace kx::kit
