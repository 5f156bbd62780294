#include "host/kxdemo/demo_functions.h"

#include <functional>

#include "foundation/settings.h"
#include "host/destination_dialog.h"
#include "host/kxdemo/demo_windows.h"
#include "host/kxdemo/main_window.h"
#include "host/print_hooks.h"
#include "host/table_listing.h"
#include "menus/dt_report.h"
#include "platform/db/engine.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/printer_setup.h"
#include "platform/kit/print/report.h"
#include "platform/rt/arguments.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"

namespace kx::kxdemo {
namespace {

using namespace rt::literals;

constexpr const char* kCompanies = "KXDEMOEMP";

// The companies of the installation (Empresa.dbf in the start folder), opened shared, listed at the
// destination the user chooses; the table is closed again.
void listCompanies() {
    std::string cFile = foundation::CPATHSTART() + "Empresa.dbf";
    if (!tables::LNETUSE(cFile, {.nSeconds = 2, .cAlias = kCompanies})) return;
    db::WorkArea* area = db::workspace().area(kCompanies);
    host::DestinationChoice choice = host::TI_SELDESTINO("kxdemo", "", "Empresas", "Listado de empresas");
    if (choice.lOk) {
        auto device = host::DeviceForDestination(choice, "Empresas");
        if (device && device->hDC) {
            if (auto report = menus::TDTReport::New({.oDevice = device, .cName = "Empresas"})) {
                host::FillTableListing(*report, *area, "Empresas");
                report->Activate();
            }
        }
    }
    db::workspace().close(db::workspace().numberOf(kCompanies));
}

void withFrame(const std::function<void(kit::TMdiFrame&)>& action) {
    if (kit::TMdiFrame* frame = MainWindow()) action(*frame);
}

}  // namespace

void RegisterDemoFunctions() {
    rt::define("KXDEMO_LISTADO", [](rt::Arguments&) { listCompanies(); });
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
