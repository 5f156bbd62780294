// Writes the HTML output the browser and checker tests look at, as users get it delivered:
//   OUT/data/h/Ventas/  a three-page report (Ventas.htm and its pages)
//   OUT/data/h/Apaisado/  a one-page landscape report
//   OUT/data/Informe.htm  a THtml page
//   OUT/data/T.dbf  a table of 150 rows for dbfprint --html
// Usage: web_sample_output OUT

#include <filesystem>
#include <iostream>

#include "foundation/installation_settings.h"
#include "foundation/registration.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/kit/backend.h"
#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/font.h"
#include "platform/os/windows_path.h"
#include "platform/rt/numbers.h"
#include "platform/rt/text.h"
#include "tables/data_location.h"
#include "tables/registration.h"
#include "web/destination.h"
#include "web/kxweb.h"
#include "web/registration.h"
#include "web/temporary_folder.h"
#include "web/thtml.h"

namespace {

namespace fs = std::filesystem;
using kx::rt::Value;
using namespace kx::web;

struct Text {
    int page;
    double top, left;
    const char* text;
};

// Appends a blank record to the report's spool work area and fills it as a text of document 0,
// converted to CP1252. The row is the new record's own number, and top and left are stored as
// numbers 16 wide with 6 decimals.
void addText(TKXWeb& web, const Text& text, int font) {
    kx::db::WorkArea* area = kx::db::workspace().area(web.SpoolAlias());
    kx::db::appendBlank(*area);
    kx::db::fieldPut(*area, kDocument, Value::integer(0));
    kx::db::fieldPut(*area, kPage, Value::integer(text.page));
    kx::db::fieldPut(*area, kTData, Value::integer(kText));
    kx::db::fieldPut(*area, kData, Value::string(kx::rt::toCp1252(text.text)));
    kx::db::fieldPut(*area, kRow, Value::integer(area->recno()));
    kx::db::fieldPut(*area, kTop, kx::rt::fieldNumber(text.top, 16, 6));
    kx::db::fieldPut(*area, kLeft, kx::rt::fieldNumber(text.left, 16, 6));
    kx::db::fieldPut(*area, kNFont, Value::integer(font));
}

// Adds the texts in the order given and starts pages only up to each text's page, so the texts
// must come sorted by page. For Ventas, with pages 1, 1, 1, 2 and 3, one page is started before
// the first text, one before "Segunda" and one before "Tercera", which makes three pages.
void report(const fs::path& h, const std::string& name, bool landscape, const std::vector<Text>& texts) {
    auto web = TKXWeb::New(name, landscape);
    web->nTipo = 2;
    // All texts share this one Arial font; its id is what each spool record stores.
    int font = web->Select2Font(kx::kit::TFont::New("Arial", 0, -83), 0).nId;
    int pages = 0;
    for (const Text& text : texts) {
        while (pages < text.page) {
            web->_StartPage();
            ++pages;
        }
        addText(*web, text, font);
    }
    // Answers the destination question in advance with the h folder, in Windows form with a
    // trailing backslash, and the report's name, so Activate writes there without asking.
    presetDestination(DestinationAnswer{kx::os::windowsPathFromLinux(h) + "\\", name, name});
    // Activate must come before End.
    web->Activate(landscape);
    web->End();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: web_sample_output OUT\n";
        return 2;
    }
    // The headless back end is installed before anything else runs, so nothing here opens a
    // window.
    kx::kit::SetBackend(std::make_unique<kx::kit::headless::HeadlessBackend>());
    fs::path data = fs::absolute(argv[1]) / "data";
    fs::create_directories(data / "h");
    fs::create_directories(data / "program");
    kx::foundation::registerFunctions();
    kx::tables::registerFunctions();
    kx::web::registerFunctions();
    kx::tables::NHANDLERS(2000);
    // The data folder is given in Windows form with a trailing backslash, the same form the report
    // destinations use.
    kx::foundation::CPATHSTART(kx::os::windowsPathFromLinux(data) + "\\");
    kx::foundation::setInstallationSetting("Web", "Delivery", "desktop");
    kx::foundation::setInstallationSetting("Web", "MakerUrl", "https://www.example.com/");
    setProgramFolderForTemporaryFolders(data / "program");

    // Page 1 holds three texts, one of them a script tag and one with a double space; pages 2 and
    // 3 hold one text each.
    report(data / "h", "Ventas", false,
           {{1, 12.5, 20, "Doce y medio"},
            {1, 30, 20, "<script>alert('x')</script>"},
            {1, 40, 20, "Total  neto"},
            {2, 10, 20, "Segunda"},
            {3, 10, 20, "Tercera"}});
    report(data / "h", "Apaisado", true, {{1, 10, 20, "Apaisado"}});

    // NOMBRE is character 20; IMPORTE is numeric 10 with 2 decimals, so row 150 stores 225.00.
    Value structure = Value::arrayOf({
        Value::arrayOf({Value::string("NOMBRE"), Value::string("C"), Value::integer(20), Value::integer(0)}),
        Value::arrayOf({Value::string("IMPORTE"), Value::string("N"), Value::integer(10), Value::integer(2)}),
    });
    std::string table = kx::os::windowsPathFromLinux(data / "T.dbf");
    kx::db::createTable(table, structure);
    kx::db::useArea(true, table, "T", false, false);
    // Each name carries angle brackets, for example "Cliente <7>", with IMPORTE 10.50 for that
    // row.
    for (int row = 1; row <= 150; ++row) {
        kx::db::appendBlank();
        kx::db::fieldPut(1, Value::string("Cliente <" + std::to_string(row) + ">"));
        kx::db::fieldPut(2, Value::decimal(row * 1.5, 2));
    }
    // Every work area is closed, so the table is written out before the THtml page is built.
    kx::db::workspace().closeAll();

    // Each opening call is closed in reverse order (cell, line, table), and End finishes the page.
    THtml page(kx::os::windowsPathFromLinux(data / "Informe.htm"), "Informe");
    page.H1();
    page.Say(Value::string("Ventana"));
    page.FinH1();
    page.Tabla();
    page.Linea();
    page.Celda("top", "left", 30);
    page.Destaca("Base imponible", "IMPON", 255);
    page.FinCelda();
    page.FinLinea();
    page.FinTabla();
    page.End();
    return 0;
}
