/*
 * Open sets the window's class, caption, style and position and shows it non-modally. HandleEvent
 * takes each WM_COPYDATA that yields a record and passes it to bCopyData. Other messages go to
 * TDialog.
 */
#include "tools/kxpanel/panel_window.h"

namespace kx::kxpanel {

std::shared_ptr<PanelWindow> PanelWindow::Open(const std::string& cWinClass, const std::string& cCaption) {
    auto window = std::make_shared<PanelWindow>();
    window->cWinClass_ = cWinClass;
    window->cCaption = cCaption;
    window->nStyle = kit::WS_POPUP | kit::WS_CAPTION | kit::WS_SYSMENU;
    window->Move(100, 100, 360, 120);
    window->Activate({.lModal = false});
    return window;
}

kit::LResult PanelWindow::HandleEvent(unsigned nMsg, kit::WParam nWParam, kit::LParam nLParam) {
    if (nMsg == kit::WM_COPYDATA) {
        // Without a handler the record is still answered with 1.
        if (const kit::CopyData* record = kit::CopyDataFromLParam(nLParam))
            return bCopyData ? bCopyData(*record, nWParam) : 1;
    }
    return TDialog::HandleEvent(nMsg, nWParam, nLParam);
}

}  // namespace kx::kxpanel
