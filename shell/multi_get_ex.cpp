/*
 * A multi-line get that takes no editing from the user: typed characters and the paste, cut and
 * delete keys are swallowed, and its right-click menu enables only copying and selecting all.
 */
#include "shell/multi_get_ex.h"

#include "platform/kit/dialog.h"
#include "platform/kit/input.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/messages.h"
#include "platform/kit/window_functions.h"

namespace kx::shell {

kit::LResult TMultiGetEx::KeyChar(unsigned nKey, unsigned nFlags) {
    auto* dialog = dynamic_cast<kit::TDialog*>(TopLevel());
    // Only Escape in a modal dialog reaches the base class; every other character is swallowed.
    if (nKey == kit::VK_ESCAPE && dialog && dialog->lModal) return TMultiGet::KeyChar(nKey, nFlags);
    return 0;
}

kit::LResult TMultiGetEx::KeyDown(unsigned nKey, unsigned nFlags) {
    const bool shift = kit::IsKeyDown(kit::VK_SHIFT);
    const bool control = kit::IsKeyDown(kit::VK_CONTROL);
    // Shift+Insert, Ctrl+V, Ctrl+X and Delete are dropped before the base class sees them.
    if ((shift && nKey == kit::VK_INSERT) || (control && (nKey == 'V' || nKey == 'X')) ||
        nKey == kit::VK_DELETE)
        return 0;
    return TMultiGet::KeyDown(nKey, nFlags);
}

std::shared_ptr<kit::TMenu> TMultiGetEx::EditMenu() {
    const auto [start, end] = GetSel();
    kit::MenuBuilder menu(true);
    menu.Begin();
    menu.Item("&Deshacer", {.lActive = false});
    menu.Separator();
    menu.Item("Cor&tar", {.lActive = false});
    // Copy is enabled only while the selection is not empty.
    menu.Item("&Copiar", {.lActive = start != end, .bAction = [this] { Copy(); }});
    menu.Item("&Pegar", {.lActive = false});
    menu.Item("&Eliminar", {.lActive = false});
    menu.Separator();
    menu.Item("Seleccionar to&do", {.bAction = [this] { SelectAll(); }});
    return menu.End();
}

kit::LResult TMultiGetEx::RButtonDown(int nRow, int nCol, unsigned) {
    SetFocus();
    // No menu is shown when the control could not take the focus.
    if (kit::GetFocus() != hWnd) return 0;
    kit::TrackPopupMenu(EditMenu(), *this, {nCol, nRow - 60});
    return 0;
}

}  // namespace kx::shell
