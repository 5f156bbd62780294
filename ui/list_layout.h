#pragma once
// Where a list window's browse goes beside its button bar, the browse's font chosen by the user, and the
// edges of the host main window's MDI client area.

#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/wbrowse.h"

namespace kx::ui {

// Gives oBrw oWnd's client rectangle less the margins and the bar on its side (nMode 1 top, 2 left, 3 right,
// 4 bottom, 5 floating); a bar of any other mode leaves the whole client rectangle, margins ignored.
void SETBROWSE(kit::TWindow& oWnd, kit::TWindow& oBrw, kit::TBar* oBar, int nTop = 0, int nLeft = 0,
               int nRight = 0, int nBottom = 0);
// The user chooses the browse's font; the browse takes the focus.
void SELFON(kit::TWBrowse& oBrw);
// The top, left, bottom and right of the MDI client's client rectangle; 0 without an MDI main window.
int NMDITOP();
int NMDILEFT();
int NMDIBOTTOM();
int NMDIRIGHT();

}  // namespace kx::ui
