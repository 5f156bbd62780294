#pragma once
// Window functions of the combo tooltips: the drop-down list of a combo box, an item's rectangle in a list,
// and adding style bits to a window.

#include <array>
#include <cstdint>

#include "platform/kit/window.h"

namespace kx::ui {

// The window of the combo's drop-down list, through "User32" GetComboBoxInfo taken by name at each call; 0
// when the library or the call fails.
kit::Handle HWNDCOMBOLIST(kit::Handle hCombo);
// {top, left, bottom, right} of item nItem (1-based) in the list's client area.
std::array<int, 4> GETLBXITEMRECT(kit::Handle hList, int nItem);
void SUMARESTILO(kit::Handle hWnd, std::uint32_t nStyle);

}  // namespace kx::ui
