/*
 * Builds kxdemo's two printed listings through listAt. listAt asks TI_SELDESTINO for a
 * destination, makes a device and a TDTReport, fills the report from the area's fields and runs it
 * with that area current. ListCompanies opens Empresa.dbf under its own alias, lists it and closes
 * it. ListAgenda asks INIAGENDA for an order and a key range, then opens the agenda through a view
 * and sets that order. It passes the range as a row filter and afterwards restores both the area's
 * position and the view.
 */
#include "host/kxdemo/listings.h"

#include <array>
#include <string_view>

#include "foundation/settings.h"
#include "host/destination_dialog.h"
#include "host/print_hooks.h"
#include "host/table_listing.h"
#include "menus/dt_report.h"
#include "platform/db/engine.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/report.h"
#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "tables/table_open.h"
#include "tables/views.h"

namespace kx::kxdemo {
namespace {

using rt::Value;
using namespace rt::literals;

// Alias for the companies table, so it can be found and closed by name.
constexpr const char* kCompanies = "KXDEMOEMP";

struct Destination {
    const char* cModule;
    const char* cGroup;
    const char* cReport;
    const char* cCaption;
};

// The area's rows (from where it stands, those bFor lets through) listed where the user chooses.
bool listAt(const Destination& where, db::WorkArea& area, const std::string& cTitle,
            const std::vector<host::ListedField>& aFields, const Value& bFor = {}) {
    host::DestinationChoice choice =
        host::TI_SELDESTINO(where.cModule, where.cGroup, where.cReport, where.cCaption);
    // A cancelled dialog, a device without a context or a failed report all give false, and
    // nothing is printed.
    if (!choice.lOk) return false;
    auto device = host::DeviceForDestination(choice, cTitle);
    if (!device || !device->hDC) return false;
    auto report = menus::TDTReport::New({.oDevice = device, .cName = cTitle});
    if (!report) return false;
    if (aFields.empty())
        host::FillTableListing(*report, area, cTitle);
    else
        host::FillTableListing(*report, area, cTitle, aFields);
    // Activated inside the area, so the report's rows and bFor read this table and not whatever
    // area was current before.
    const int nArea = db::workspace().numberOf(area.alias());
    db::workspace().evaluateIn(nArea, [&] { report->Activate({.bFor = bFor}); });
    return true;
}

// The listing orders of the agenda's range dialog: the field its range is on, in the order of the table's
// index ("Agenda", "AgeCla", "AgePos").
constexpr std::array<std::string_view, 3> kAgendaOrders = {"CAPELLIDOS", "CCLAVE", "CCODPOSTAL"};

// Gives the 1-based position in kAgendaOrders; for example "CCLAVE" gives 2. An unknown field
// falls back to order 1.
int agendaOrderOf(const std::string& cField) {
    for (std::size_t n = 0; n < kAgendaOrders.size(); ++n)
        if (kAgendaOrders[n] == cField) return int(n) + 1;
    return 1;
}

std::string comparable(const Value& value) {
    // Upper-cased and trimmed, so case and padding do not affect the range test. A non-string
    // becomes empty, which for a range end leaves that side open.
    return value.isString() ? rt::upper(rt::alltrim(value.text())) : std::string();
}

}  // namespace

void ListCompanies() {
    const std::string cFile = foundation::CPATHSTART() + "Empresa.dbf";
    if (!tables::LNETUSE(cFile, {.nSeconds = 2, .cAlias = kCompanies})) return;
    listAt({"kxdemo", "", "Empresas", "Listado de empresas"}, *db::workspace().area(kCompanies), "Empresas",
           {});
    db::workspace().close(db::workspace().numberOf(kCompanies));
}

Value ListAgenda(int nView) {
    const Value answer = rt::callFunction("INIAGENDA", {Value::integer(nView)});
    // Anything other than an array whose item 1 is logical true, whether a cancel or an unexpected
    // answer, gives false without opening anything.
    if (!answer.isArray() || answer.array().size() < 2 || !answer.array().at(1).isLogical() ||
        !answer.array().at(1).asLogical())
        return Value::logical(false);
    // {"AGENDA", field, from, to}: an empty end leaves that side open.
    const Value& range = answer.array().at(2).array().at(1);
    const std::string cField = range.array().at(2).string();
    const std::string cFrom = comparable(range.array().at(3));
    const std::string cTo = comparable(range.array().at(4));

    // One slot for NOPENVIEW to fill with the agenda's alias.
    std::vector<std::string> aAliases(1);
    tables::VIEWBEGIN();
    tables::VIEWADD("Agenda", nullptr, {"Agenda"}, {.cPath = foundation::CPATHSTART()});
    const int nOwnView = tables::NOPENVIEW(&aAliases, nView);
    // 0 means the view did not open, so there is nothing to restore.
    if (!nOwnView) return Value::logical(false);
    db::WorkArea& area = *db::workspace().area(aAliases[0]);
    // Taken before setOrder and goTop move the area, and put back by GETSTATUS after the listing.
    const tables::PositionSnapshot position = tables::ASETSTATUS(aAliases[0]);
    db::setOrder(area, Value::integer(agendaOrderOf(cField)));
    // listAt lists from where the area stands, so it is moved to the first row in the chosen
    // order.
    db::goTop(area);
    const std::size_t nField = db::fieldPos(area, cField);
    // For example, with cFrom "B" and cTo "D", a key "CARO" passes and "ESTE" fails; with cTo
    // empty only the lower bound applies. The block holds area by reference and runs only inside
    // listAt below.
    const Value bFor = rt::makeBlock([&area, nField, cFrom, cTo](rt::Args) {
        const std::string cKey = comparable(db::fieldGet(area, nField));
        return Value::logical((cFrom.empty() || rt::collate(cKey, cFrom) >= 0) &&
                              (cTo.empty() || rt::collate(cKey, cTo) <= 0));
    });
    const bool lListed =
        listAt({"Agenda", "Listados de Agenda", "Agenda", " Listado de agenda"}, area, "Listado de agenda",
               {{"cApellidos", "Nombre"},
                {"cTelefono1", "Teléfono"_cp},
                {"cFax", "Fax"},
                {"cClave", "Clave"},
                {"cCodPostal", "C.P."},
                {"cDomicilio", "Domicilio"},
                {"cPoblacion", "Población"_cp}},
               bFor);
    // Restored whether or not the listing ran, so the agenda finds its row and view as they were.
    tables::GETSTATUS(aAliases[0], position);
    tables::RESTOREVIEW(nOwnView);
    return Value::logical(lListed);
}

}  // namespace kx::kxdemo
