/*
 * Opens the agenda as an MDI list window over a view of its tables. AGENDA checks the menu option,
 * makes any missing files, opens the view into the session's alias slots and reads the import key.
 * BRWAGENDA then builds the window, its list over the Agenda alias and the button bar, and keeps
 * weak pointers to the window and list in the session. Closing runs the window's valid block,
 * which ends in LCLSWNDAGENDA: the list drops its alias, the view is restored and every slot is
 * emptied. The buttons read the alias through the session on each click.
 */
#include "agenda/agenda_window.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "agenda/agenda_session.h"
#include "agenda/agenda_tables.h"
#include "agenda/card_dialog.h"
#include "agenda/imports.h"
#include "agenda/labels_dialog.h"
#include "agenda/list_bar.h"
#include "agenda/listing_range.h"
#include "agenda/locate_dialog.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/icon.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/window_actions.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "tables/views.h"
#include "ui/list_layout.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

// The menu option name, checked by LCHKMENU and passed to CACCESOMENU for its access level.
constexpr const char* kOption = "Agenda";
constexpr const char* kTitle = " Agenda";
constexpr int kHelpId = 999000001;
// The window's inset from each side of the MDI area.
constexpr int kMargin = 20;

struct Column {
    std::string cHeader;
    const char* cField;
    int nWidth;
};

// Headers, widths and each row's cells all come from this list, so they stay aligned. With
// accounts there are seven columns, with Subcuenta after Clave; without, there are six.
std::vector<Column> columnsFor(bool lAccounts) {
    std::vector<Column> columns = {{"Nombre", "cApellidos", 250},
                                   {"Teléfono"_cp, "cTelefono1", 100},
                                   {"Fax", "cFax", 100},
                                   {"Clave", "cClave", 60}};
    if (lAccounts) columns.push_back({"Subcuenta", "cSubCta", 100});
    columns.push_back({"C.P.", "cCodPostal", 50});
    columns.push_back({"Domicilio", "cDomicilio", 250});
    return columns;
}

// Step 4 of the opening: the eight tables of the view, the host's with their own index.
int openView(bool lAccounts, bool lEmployees) {
    // Slots are emptied first so a failed open leaves none behind. Each VIEWADD gets the address
    // of its slot, where the opened alias is written. Only one host table lands in kSlotHost,
    // because AGENDA clears lEmployees when lAccounts is set.
    AgendaSession& s = session();
    std::fill(s.aAlias.begin(), s.aAlias.end(), std::string());
    const std::string cStart = foundation::CPATHSTART();
    tables::VIEWBEGIN();
    tables::VIEWADD(kAgendaTable, &s.aAlias[kSlotAgenda], {std::string(kAgendaTable)}, {.cPath = cStart});
    tables::VIEWADD(kFormatNames, &s.aAlias[kSlotFormatNames], {std::string(kFormatNames)},
                    {.cPath = cStart});
    tables::VIEWADD(kFormatLines, &s.aAlias[kSlotFormatLines], {std::string(kFormatLines)},
                    {.cPath = cStart});
    tables::VIEWADD(kFormatSheets, &s.aAlias[kSlotFormatSheets], {std::string(kFormatSheets)},
                    {.cPath = cStart});
    // Fonts comes from the report folder, not the start folder.
    tables::VIEWADD("Fonts", &s.aAlias[kSlotFonts], {"Fonts"}, {.cPath = foundation::CPATHINFORME()});
    // Host tables are opened from the company folder with no index named.
    if (lAccounts) tables::VIEWADD("SubCta", &s.aAlias[kSlotHost], {}, {.lCompanyPath = true});
    if (lEmployees) {
        tables::VIEWADD("Trabaja", &s.aAlias[kSlotHost], {}, {.lCompanyPath = true});
        tables::VIEWADD("Munici", &s.aAlias[kSlotTowns], {}, {.cPath = cStart});
        tables::VIEWADD("Provinc", &s.aAlias[kSlotProvinces], {}, {.cPath = cStart});
    }
    const int nView = tables::NOPENVIEW();
    // On a failed view every slot is emptied again. On success the list starts in the order of the
    // "Agenda" tag.
    if (!nView) std::fill(s.aAlias.begin(), s.aAlias.end(), std::string());
    if (nView) db::setOrder(*db::workspace().area(AliasOf(kSlotAgenda)), Value::string("Agenda"));
    return nView;
}

void endWindow() {
    // Ends the window only while it still exists and has not ended; this is also the callback
    // handed to LCHKMENU.
    if (auto window = session().oWnd.lock(); window && !window->lEnded()) window->End();
}

std::string agendaAlias() {
    // Read at each call, so after the window closes it gives "".
    return AliasOf(kSlotAgenda);
}

// A bar button that acts only while the list stands on a row.
kit::Action onRow(kit::TWBrowse* oBrw, std::function<void(kit::TWBrowse&)> action) {
    // Wraps the action with OnRow, which gets the alias getter rather than a fixed alias.
    return OnRow(oBrw, agendaAlias, std::move(action));
}

}  // namespace

void AGENDA(bool lAccounts, const rt::Value& aParams, bool lEmployees) {
    // The listing order starts again at 1 (name) on every opening.
    session().nListOrder = 1;
    host::hooks().DICTREINDEX(foundation::CPATHINFORME(), false);
    int nPos = 0;
    if (!menus::LCHKMENU(kOption, nPos, endWindow)) return;
    // With both flags the agenda takes accounts: (true, _, true) acts as (true, _, false).
    lEmployees = lEmployees && !lAccounts;
    // Missing files are made before the view tries to open them.
    if (AgendaFilesMissing()) CREAAGENDA();
    const int nView = openView(lAccounts, lEmployees);
    if (!nView) return;
    menus::CheckOption(nPos, true);
    // For example, aParams {"4300"} gives cImportKey "4300". No array, no first element, or a
    // non-string value leaves " ".
    const Value key = aParams.isArray() && aParams.array().size() >= 1 ? aParams.array().at(1) : Value();
    session().cImportKey = key.isString() ? key.string() : " ";
    BRWAGENDA(nPos, lAccounts, lEmployees, nView);
}

void BRWAGENDA(int nMenuPos, bool lAccounts, bool lEmployees, int nView) {
    AgendaSession& s = session();
    s.nView = nView;
    s.lAccounts = lAccounts;
    s.lEmployees = lEmployees;
    // Access level "2" gives the full bar. cKeys holds one hot key per button in bar order, with P
    // only when an import button is added.
    const bool lFull = menus::CACCESOMENU(kOption) == "2";
    const std::string cKeys = lAccounts || lEmployees ? "AMEZLITFPS" : "AMEZLITFS";

    // Inset by kMargin, but with bottom at least 300 and right at least 500. For example, an MDI
    // bottom of 250 gives 300 rather than 230.
    auto window = looks::CONFMDICHILDNEW(
        ui::NMDITOP() + kMargin, ui::NMDILEFT() + kMargin, std::max(ui::NMDIBOTTOM() - kMargin, 300),
        std::max(ui::NMDIRIGHT() - kMargin, 500), kTitle, std::nullopt, nullptr, host::hooks().OWND(),
        kit::TIcon::FromResource("LIBRERIA_AGENDA"), false, std::nullopt, std::nullopt, nullptr, nullptr,
        true, false, kHelpId);
    auto bar = std::make_shared<kit::TBar>();
    bar->New(window.get(), 25, 27);

    const std::string cAlias = AliasOf(kSlotAgenda);
    const std::vector<Column> columns = columnsFor(lAccounts);
    std::vector<std::string> aHeaders;
    std::vector<int> aWidths;
    for (const Column& c : columns) {
        aHeaders.push_back(c.cHeader);
        aWidths.push_back(c.nWidth);
    }
    // Captures the alias and columns by value, so rows are read from the alias the view had when
    // the window was built.
    looks::LineBlock bLine = [cAlias, columns] {
        std::vector<Value> cells;
        for (const Column& c : columns)
            cells.push_back(looks::FieldOf(cAlias, c.cField));
        return cells;
    };
    std::shared_ptr<kit::TWBrowse> list;
    list = looks::CONFBRWNEW(0, 0, 400, 200, bLine, aHeaders, aWidths, window.get(), "", {}, {}, nullptr,
                             nullptr, nullptr, looks::OUSERFONT(), nullptr, std::nullopt, std::nullopt, "",
                             false, cAlias);
    kit::TWBrowse* oBrw = list.get();

    // Buttons wrapped in onRow act only on a current row; Add, Labels, Fonts, Import and Exit
    // always act. At most one import button is added, since AGENDA never passes both flags on.
    const std::vector<ListButton> buttons = [&] {
        std::vector<ListButton> all = {
            {"PBmpAdd1", "(A)ñadir ficha"_cp, "Añadir"_cp, [oBrw, lAccounts] { ADDFICHA(*oBrw, lAccounts); },
             "AddFicha( oBrw, lSubCta )", true},
            {"PBmpMod1", "(M)odificar ficha", "Modificar",
             onRow(oBrw, [lAccounts](kit::TWBrowse& b) { MODFICHA(b, lAccounts); }),
             "ModFicha( oBrw, lSubCta )", true},
            {"PBmpDel1", "(E)liminar ficha", "Eliminar", onRow(oBrw, DELFICHA), "DelFicha( oBrw )", true},
            {"PBmpZoo1", "(Z)oom, visualizar datos completos de la ficha", "Zoom",
             onRow(oBrw, [lAccounts](kit::TWBrowse& b) { ZOOFICHA(b, lAccounts); }),
             "ZooFicha( oBrw, lSubCta )", false},
            {"PBmpFin1", "(L)ocalizar ficha", "Localizar", onRow(oBrw, FINFICHA), "FinFicha( oBrw )", false},
            {"PBmpImp1", "(I)mprimir ficha", "Imprimir",
             onRow(oBrw, [nView](kit::TWBrowse& b) { IMPFICHA(b, nView); }), "ImpFicha( oBrw, nView )", true},
            {"PBmpEti1", "Emitir e(T)iquetas de direcciones", "Etiquetas",
             [oBrw] { ETAGENDA(*oBrw, session().oWnd.lock().get()); }, "EtAgenda( oBrw, oWnd )", true},
            {"PBmpFon1", "(F)uente, seleccionar fuente de trabajo", "Fuentes", [oBrw] { ui::SELFON(*oBrw); },
             "SelFon( oBrw )", false}};
        if (lAccounts)
            all.push_back({"PBmpPor1", "(P), Importar datos de subcuentas", "Importar",
                           [oBrw] { IMPORTSUBCTA(*oBrw); }, "ImportSubCta( oBrw )", true});
        if (lEmployees)
            all.push_back({"PBmpPor1", "(P), Importar datos de trabajadores", "Importar",
                           [oBrw] { IMPORTTRABAJA(*oBrw); }, "ImportTrabaja( oBrw )", true});
        all.push_back({"PBmpEnd1", "(S)alir y cerrar ventana de agenda", "Salir", endWindow, "oWnd:End()",
                       false, true});
        return all;
    }();
    BuildListBar(*bar, *list, buttons, lFull, cKeys);
    // The window holds the list as its client. The session keeps only weak pointers, so users such
    // as endWindow lock and check them first.
    window->oClient = list;
    s.oWnd = window;
    s.oBrw = list;
    kit::TMdiChild* self = window.get();
    // On closing, CONFBROWSE runs on the window and list before LCLSWNDAGENDA, and the block
    // returns LCLSWNDAGENDA's result. The raw pointers live as long as the window that runs this
    // block.
    looks::CONFACTIVMDICHILD(*window, "NORMAL", {.bValid = [self, oBrw, nMenuPos, nView] {
        looks::CONFBROWSE(*self, {oBrw});
        return LCLSWNDAGENDA(*oBrw, nMenuPos, nView);
    }});
    // The rows are counted once the window is up.
    oBrw->GoTop();
    oBrw->Refresh();
    oBrw->SetFocus();
}

bool LCLSWNDAGENDA(kit::TWBrowse& oBrw, int nMenuPos, int nView) {
    // The list leaves its alias before the view is closed under it.
    oBrw.cAlias.clear();
    tables::RESTOREVIEW(nView);
    AgendaSession& s = session();
    // Slots are emptied and nView reset, so AliasOf gives "" until the next opening. This always
    // returns true.
    std::fill(s.aAlias.begin(), s.aAlias.end(), std::string());
    s.nView = 0;
    menus::CheckOption(nMenuPos, false);
    return true;
}

}  // namespace kx::agenda
