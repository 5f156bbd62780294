/*
 * Handles the close order. fromPanel decides whether the order is obeyed, and countdown shows a
 * modal notice that a timer ends after about eleven seconds. KXCC_CLOSEAPP then overrides the main
 * window's close check and sends WM_CLOSE. The countdown's button, timer and close check share its
 * locals by reference.
 */
#include "shell/close_order.h"

#include <memory>
#include <string>

#include "host/hooks.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/timer.h"
#include "platform/kit/window_publication.h"
#include "platform/os/process_stamp.h"
#include "platform/rt/text.h"
#include "shell/cell_dialog.h"
#include "shell/panel_link.h"
#include "shell/shell_log.h"

namespace kx::shell {
namespace {

// Whether the order came from this process or from the one that publishes the panel's window.
bool fromPanel() {
    // No copy data means a direct call in this process, which is obeyed like an order sent by this
    // process.
    const kit::CopyData* order = kit::CurrentCopyData();
    if (!order || order->nSenderPid == os::thisProcess().pid) return true;
    kit::Handle panel = kit::FindWindow(std::string(kPanelClass), PanelCaption());
    // The panel is looked up by class and caption; the order counts only when that window exists
    // and its owner is the sender.
    if (panel != 0 && kit::GetWindowThreadProcessId(panel) == order->nSenderPid) return true;
    LogLine("close order of process " + std::to_string(order->nSenderPid) +
            " ignored: it does not publish the panel's window");
    return false;
}

void countdown() {
    auto dialog = CellDialog(6, 50, rt::toCp1252("Atención"));
    CellSay(*dialog, 1, 1,
            rt::toCp1252("Se ha detectado un Error Grave y la aplicación se cerrará en 10 Seg."));
    // The dialog's close check returns this flag, so the dialog ends only through the button or
    // the countdown reaching zero.
    bool lMayClose = false;
    kit::TDialog* dlg = dialog.get();
    auto button = std::make_shared<kit::TButton>();
    button->New(
        30, 135, "Cerrar en ...", dlg,
        [&lMayClose, dlg] {
            lMayClose = true;
            dlg->End();
        },
        60, 10);
    kit::TButton* shown = button.get();
    std::shared_ptr<kit::TTimer> timer;
    int counter = 0;
    bool first = true;
    dialog->Activate({.lCentered = true,
                      .bValid = [&lMayClose] { return lMayClose; },
                      .bInit =
                          [&] {
                              timer = kit::TTimer::New(999, nullptr, dlg);
                              timer->bAction = [&] {
                                  // The first tick sets 10 and later ticks count down, so ticks 1
                                  // to 10 show 10 to 1. At 999 ms per tick, the eleventh tick
                                  // reaches 0 and ends the dialog.
                                  counter = first ? 10 : counter - 1;
                                  first = false;
                                  if (counter == 0) {
                                      lMayClose = true;
                                      dlg->End();
                                  } else {
                                      shown->SetText("Cerrando en " + std::to_string(counter) + " s.");
                                      shown->Refresh();
                                  }
                                  kit::SysRefresh();
                              };
                              timer->Activate();
                          }});
    // The timer exists only if bInit ran.
    if (timer) timer->End();
}

}  // namespace

void KXCC_CLOSEAPP() {
    if (!fromPanel()) return;
    countdown();
    kit::TWindow* main = host::hooks().OWND();
    if (!main) return;
    // The close check is replaced so that WM_CLOSE ends the window whatever it would have
    // answered.
    main->bValid = [] { return true; };
    main->SendMsg(kit::WM_CLOSE);
}

}  // namespace kx::shell
