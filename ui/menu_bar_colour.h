#pragma once
// The colour of a menu bar through the Windows menu functions taken by name, and its items measured again.

#include <cstdint>
#include <string>

#include "platform/kit/gdi_objects.h"
#include "platform/kit/window.h"

namespace kx::ui {

// The bar's background: a bitmap (a file, else a resource of the program) as a pattern, else nColor; given
// to the sub-menus too with lSubmenus. Then the bar is drawn again.
void SETCOLORMENUBAR(kit::Handle hWnd, kit::HGdi hMenu, kit::Colour nColor, bool lSubmenus,
                     const std::string& cBitmap = "");
// Writes every item's bitmap setting back, from the last to the first, so that the items are measured again.
void RESETMENUMETRICS(kit::HGdi hMenu);

}  // namespace kx::ui
