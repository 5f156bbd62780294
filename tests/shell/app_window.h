#pragma once
// The application's main window as a host has it: a published top-level window that passes the panel's
// WM_COPYDATA where the window hooks pass it (the spools' READINFO, the close order), and the host's OWND.

#include <memory>

#include "host/hooks.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"

namespace kxtest {

class AppWindow : public kx::kit::TDialog {
  public:
    kx::kit::LResult HandleEvent(unsigned nMsg, kx::kit::WParam nWParam, kx::kit::LParam nLParam) override {
        if (nMsg != kx::kit::WM_COPYDATA) return TDialog::HandleEvent(nMsg, nWParam, nLParam);
        using kx::rt::Value;
        std::int64_t code = kx::rt::callFunction("KXGETMSG", {Value::integer(nLParam)}).asInteger();
        if (code == 1001) {
            Value spool = kx::rt::callFunction("OMAILSPOOL", {});
            if (!spool.isNil()) kx::rt::send(spool, "READINFO", {Value::integer(nLParam)});
        } else if (code == 1003 || code == 1005 || code == 1006) {
            Value spool = kx::rt::callFunction("OEXECSPOOL", {});
            if (!spool.isNil())
                kx::rt::send(spool, "READINFO", {Value::integer(code), Value::integer(nLParam)});
        } else if (code == 1012) {
            kx::rt::callFunction("KXCC_CLOSEAPP", {});
        }
        return 0;
    }

    // Opens it (not modal) as the host's main window.
    static std::shared_ptr<AppWindow> Open() {
        auto window = std::make_shared<AppWindow>();
        window->nStyle = kx::kit::kMemoryDialogStyle;
        window->cCaption = "Aplicación";
        window->nRight = 300;
        window->nBottom = 200;
        window->Activate({.lModal = false});
        kx::host::SetMainWindow(window.get());
        kx::kit::SysRefresh();
        return window;
    }
    ~AppWindow() override { kx::host::SetMainWindow(nullptr); }
};

}  // namespace kxtest
