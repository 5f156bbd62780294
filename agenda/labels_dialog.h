#pragma once
// The labels dialog (20049) of the agenda window: the printer, the label format chosen, and the ways to the
// formats, the selection of cards and the printing.

namespace kx::kit {
class TWBrowse;
class TWindow;
}  // namespace kx::kit

namespace kx::agenda {

bool ETAGENDA(kit::TWBrowse& oBrw, kit::TWindow* oWnd);

}  // namespace kx::agenda
