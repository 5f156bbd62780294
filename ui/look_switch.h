#pragma once
// The switch of the host's main window between the dark look and the light look: menu-bar colours, the
// favourites bar in place of the window's own bar, the host's left panel and splitter, the product colour,
// and the choice kept in the user's row.

#include <optional>

#include "platform/kit/window.h"
#include "platform/rt/value.h"

namespace kx::ui {

// 0 when the look already is the one asked for (unless lForce), else the new state (a logical).
rt::Value SetBlackLook(kit::TWindow& oWnd, bool lOn = true, bool lForce = false);
// The window's menu-bar colour (and height when given); 0.
int SetMenuBarInfo(kit::TWindow& oWnd, kit::Colour nColor = 0x353535,
                   std::optional<int> nHeight = std::nullopt);
// 2 switches the host's main window to the dark look, anything else to the light one, unless a window is
// being activated; the window titled "INFORMACIONEXTENDIDA" is hidden in every case. 0.
int _SETLOOK(std::int64_t n);

}  // namespace kx::ui
