#pragma once
// The hooks every window and dialog runs its messages through, in front of the kit's own handling: the
// outside test tool's registered message and the management panel's WM_COPYDATA commands. Link gives each
// window the test tool's message number and Ctrl with the middle button for the object inspector.

#include "platform/kit/dialog.h"

namespace kx::ui {

// TDialog:HandleEvent: the script message (10000: 1), WM_COPYDATA (0), WM_INITDIALOG, WM_PAINT, then the
// dialog's own handling.
kit::LResult DialogHandleEvent(kit::TDialog& oDlg, unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam);
// TWindow:HandleEvent: WM_COPYDATA (0), the script message (10000: 0), then the kit's dispatch.
kit::LResult WindowHandleEvent(kit::TWindow& oWnd, unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam);
// The panel's command in a WM_COPYDATA record: mail results, program-run replies, the close order.
void PanelDispatch(kit::LParam nLParam);
// What TWindow:Link adds to the kit's registration.
void Link(kit::TWindow& oWnd);
// Puts the three hooks into the kit.
void InstallWindowHooks();

}  // namespace kx::ui
