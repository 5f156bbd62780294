/*
 * Registers, under fixed names, the functions that kxdemo's menu items and bar buttons call
 * through the runtime registry. Each registered function ignores its arguments. It then lists,
 * sets up the printer, opens one of the demo windows or acts on the MDI main frame. These names
 * resolve only after RegisterDemoFunctions has run.
 */
#include "host/kxdemo/demo_functions.h"

#include <functional>

#include "host/kxdemo/demo_windows.h"
#include "host/kxdemo/listings.h"
#include "host/kxdemo/main_window.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/rt/arguments.h"

namespace kx::kxdemo {
namespace {

// Runs the action only when the main frame exists, so before MakeMainWindow or after
// ForgetMainWindow the window commands do nothing.
void withFrame(const std::function<void(kit::TMdiFrame&)>& action) {
    if (kit::TMdiFrame* frame = MainWindow()) action(*frame);
}

}  // namespace

void RegisterDemoFunctions() {
    rt::define("KXDEMO_LISTADO", [](rt::Arguments&) { ListCompanies(); });
    // This is the only entry whose lambda returns a value: the printer set-up's result goes back
    // to the caller of KXDEMO_IMPRESORA.
    rt::define("KXDEMO_IMPRESORA", [](rt::Arguments&) { return print::PrinterSetup(MainWindow()); });
    rt::define("KXDEMO_SALIR", [](rt::Arguments&) { withFrame([](kit::TMdiFrame& f) { f.End(); }); });
    rt::define("KXDEMO_MOSAICO", [](rt::Arguments&) { withFrame([](kit::TMdiFrame& f) { f.Tile(); }); });
    rt::define("KXDEMO_CASCADA", [](rt::Arguments&) { withFrame([](kit::TMdiFrame& f) { f.Cascade(); }); });
    rt::define("KXDEMO_SIGUIENTE",
               [](rt::Arguments&) { withFrame([](kit::TMdiFrame& f) { f.NextWindow(); }); });
    rt::define("KXDEMO_CERRARTODAS",
               [](rt::Arguments&) { withFrame([](kit::TMdiFrame& f) { f.CloseAll(); }); });
    rt::define("KXDEMO_MENSAJES", [](rt::Arguments&) { OpenMessagesWindow(); });
    rt::define("KXDEMO_GANCHOS", [](rt::Arguments&) { OpenHooksWindow(); });
}

}  // namespace kx::kxdemo
