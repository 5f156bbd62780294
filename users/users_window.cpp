/*
 * Builds the single users window. USUARIOS checks the menu permission, opens Usuarios and its
 * related tables as one view, and hands it to BRWUSERS. BRWUSERS stores the window state in a
 * static slot and builds the bar, list and tabs over it. Bar buttons come from a fixed table: each
 * is filtered once when the bar is built and enabled on each refresh by the user's access, and
 * every callback holds a raw pointer to the window object in the slot. Closing saves the list
 * layout, closes the view, unchecks the menu item and refreshes the copy of Usuarios.
 */
#include "users/users_window.h"

#include <functional>
#include <vector>

#include "foundation/late_calls.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/session_calls.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "platform/db/engine.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/icon.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/window_actions.h"
#include "platform/os/file_functions.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/records.h"
#include "ui/hot_keys.h"
#include "ui/list_layout.h"
#include "ui/popup_menu.h"
#include "ui/tabs.h"
#include "users/current_user.h"
#include "users/incident_log.h"
#include "users/incident_report.h"
#include "users/state_marks.h"
#include "users/user_dialog.h"
#include "users/user_locate.h"
#include "users/user_records.h"
#include "users/user_row.h"
#include "users/user_tables.h"

namespace kx::users {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr int kEdge = 30;

// BRWUSERS replaces this object on each opening, destroying the previous one; after closing, the
// object stays with its view closed.
std::unique_ptr<UsersWindow>& current() {
    static std::unique_ptr<UsersWindow> window;
    return window;
}

// A catalogue counts only when both its table and its index exist in the start folder.
bool startFilesExist(const char* cName) {
    return os::fileExists(StartFile(std::string(cName) + ".Dbf")) &&
           os::fileExists(StartFile(std::string(cName) + ".cdx"));
}

bool registered(const char* cName) {
    return rt::findFunction(cName) != nullptr;
}

// One button of the bar, in bar order.
struct BarEntry {
    char cLetter;
    const char* cBitmap;
    const char* cToolTip;
    const char* cCaption;
    const char* cAction;  // the action as the bar keeps it
    std::function<void(UsersWindow&)> bAction;
    bool lChangesData;  // enabled only for the access "2"
    bool lGroup;
    // Checked once while the bar is built; false leaves the button out of the bar and its letter
    // out of cKeys.
    std::function<bool(const UsersWindow&)> bPresent;
    bool lOnRow = true;  // does nothing at the list's end
    // Checked on each refresh of the button; nullptr counts as available.
    std::function<bool()> bAvailable = nullptr;
};

Value handleOf(const UsersWindow& w) {
    return Value::integer(w.oList ? w.oList->hWnd : 0);
}

// A report-rights editor of the menus, by name: the list, the users alias and the button's caption.
void reportRights(UsersWindow& w, const char* cFunction, std::optional<const char*> cCatalogue,
                  const char* cCaption) {
    // With a catalogue the function gets four arguments, the catalogue placed between the users
    // alias and the caption; without one it gets three.
    if (cCatalogue) {
        foundation::callIfRegistered(cFunction, {handleOf(w), Value::string(w.tables.cUsers),
                                                 Value::string(*cCatalogue), Value::string(cCaption)});
    } else {
        foundation::callIfRegistered(cFunction,
                                     {handleOf(w), Value::string(w.tables.cUsers), Value::string(cCaption)});
    }
}

// Built once on first call and kept for the program's life, which the bar callbacks need because
// they hold pointers into it. catalogue(name, true) requires the largest edition, and false
// requires any edition but the smallest; both also require the catalogue's files. 'X', for
// example, appears only in the largest edition with ListadoB.Dbf and .cdx present.
const std::vector<BarEntry>& barEntries() {
    auto always = [](const UsersWindow&) { return true; };
    auto notSmallest = [](const UsersWindow&) { return !foundation::LLUMINA(); };
    auto catalogue = [](const char* cName, bool lLargestOnly) {
        return [cName, lLargestOnly](const UsersWindow&) {
            return (lLargestOnly ? foundation::LZENDA() : !foundation::LLUMINA()) && startFilesExist(cName);
        };
    };
    auto rights = [] { return registered("USRLISTADOS"); };
    // Fields are positional as in BarEntry. Añadir, Localizar, the access report, Grupos, Fuente
    // and Salir set lOnRow false so they still work on an empty list.
    static const std::vector<BarEntry> entries = {
        {'A', "PBmpAdd1", "(A)ñadir usuario", "Añadir", "LInsModUser( oLbx, 1, oWnd )",
         [](UsersWindow& w) { LINSMODUSER(w, 1); }, true, false, always, false},
        {'M', "PBmpMod1", "(M)odificar usuario", "Modificar", "LInsModUser( oLbx, 2, oWnd )",
         [](UsersWindow& w) { LINSMODUSER(w, 2); }, true, false, always},
        {'E', "PBmpDel1", "(E)liminar usuario", "Eliminar", "DelUser( oLbx )",
         [](UsersWindow& w) { DELUSER(w); }, true, false, always},
        {'Z', "PBmpZoo1", "(Z)oom, visualizar datos del usuario", "Zoom", "LInsModUser( oLbx, 3, oWnd )",
         [](UsersWindow& w) { LINSMODUSER(w, 3); }, false, false, always},
        {'R', "Semverde", "Libe(R)ar, visualizar datos del usuario", "Liberar", "GetFree( oLbx )",
         [](UsersWindow& w) { GETFREE(w); }, true, false, always},
        {'L', "PBmpFin1", "(L)ocalizar usuario", "Localizar", "UDblUser( cAlias, oLbx )",
         [](UsersWindow& w) { UDBLUSER(w.tables.cUsers, w.oList.get()); }, false, false, always, false},
        {'C', "PBmpCon1", "(C)onfigurar", "Configurar", "ConfigUser( oLbx, cConfig )",
         [](UsersWindow& w) { CONFIGUSER(w); }, true, false,
         [](const UsersWindow& w) { return !w.tables.cConfig.empty(); }},
        {'O', "TI_Informe", "Inf(o)rme de Accesos", "Inf. Accesos", "ReportIncAcceso( oLbx )",
         [](UsersWindow& w) {
             REPORTINCACCESO({w.tables.cUsers, w.tables.cLog, w.tables.cReport}, w.oList.get());
         },
         true, false, [](const UsersWindow& w) { return w.cAccess == "2"; }, false},
        {'P', "PBmpMap1", "(P) Mapas de acceso", "Mapas", "MapUser( oLbx, 1 )",
         [](UsersWindow& w) {
             foundation::callIfRegistered("MAPUSER", {handleOf(w), Value::integer(1)});
         },
         true, true, always, true, [] { return registered("MAPUSER"); }},
        {'I', "TI_Informe", "(I) Mapa de acceso para informes", "Informes",
         "{ | oBrw, cDbUser, cTitulo | UsrInformes( oBrw, cDbUser, cTitulo ) }",
         [](UsersWindow& w) { reportRights(w, "USRINFORMES", std::nullopt, "Informes"); }, true, false,
         [](const UsersWindow&) {
             // Hidden in the smallest edition and whenever the host's product name starts with
             // VER_.
             return !foundation::LLUMINA() && !host::hooks().PRODUCT().starts_with("VER_");
         },
         true, [] { return registered("USRINFORMES"); }},
        {'D', "TI_Informe", "(D) Mapas de acceso para listados", "Listados",
         "{ | oBrw, cDbUser, cTitulo | UsrListados( oBrw, cDbUser, 'Listados', cTitulo ) }",
         [](UsersWindow& w) { reportRights(w, "USRLISTADOS", "Listados", "Listados"); }, true, true,
         catalogue("Listados", false), true, rights},
        {'X', "TI_Informe", "(X) Mapas de acceso para listados Excel", "List. Excel",
         "{ | oBrw, cDbUser, cTitulo | UsrListados( oBrw, cDbUser, 'ListadoB', cTitulo ) }",
         [](UsersWindow& w) { reportRights(w, "USRLISTADOS", "ListadoB", "List. Excel"); }, true, true,
         catalogue("ListadoB", true), true, rights},
        {'W', "TI_Informe", "(W) Mapas de acceso para listados Word", "List. Word",
         "{ | oBrw, cDbUser, cTitulo | UsrListados( oBrw, cDbUser, 'ListadoC', cTitulo ) }",
         [](UsersWindow& w) { reportRights(w, "USRLISTADOS", "ListadoC", "List. Word"); }, true, true,
         catalogue("ListadoC", true), true, rights},
        {'G', "GUsuario", "(G)rupos de usuarios", "Grupos", "GrpUser( oLbx, oWnd )",
         [](UsersWindow& w) {
             foundation::callIfRegistered("GRPUSER",
                                          {handleOf(w), Value::integer(w.oWnd ? w.oWnd->hWnd : 0)});
         },
         true, true, notSmallest, false, [] { return registered("GRPUSER"); }},
        {'F', "PBmpFon1", "(F)uente, seleccionar fuente de trabajo", "Fuente", "SelFon( oLbx )",
         [](UsersWindow& w) { ui::SELFON(*w.oList); }, false, true, always, false},
        {'S', "PBmpEnd1", "(S)alir y cerrar ventana de usuarios", "Salir", "oWnd:End()",
         [](UsersWindow& w) { w.oWnd->End(); }, false, true, always, false},
    };
    return entries;
}

// Letters are appended in bar order for present entries only, so cKeys lists them in the order
// their buttons are added.
void addButtons(UsersWindow& w) {
    for (const BarEntry& e : barEntries()) {
        if (!e.bPresent(w)) continue;
        w.cKeys += e.cLetter;
        const BarEntry* entry = &e;
        UsersWindow* window = &w;
        // Re-evaluated on each refresh: a data-changing button is off unless cAccess is "2", and
        // then bAvailable decides. With access "1", Eliminar is off while Zoom stays on.
        kit::Predicate bWhen = [window, entry] {
            if (entry->lChangesData && window->cAccess != "2") return false;
            return !entry->bAvailable || entry->bAvailable();
        };
        host::hooks().NEWBAR2010({.cBitmap = e.cBitmap,
                                  .cToolTip = rt::toCp1252(e.cToolTip),
                                  .bAction =
                                      [window, entry] {
                                          // Row actions do nothing when Usuarios is at its end,
                                          // for example when the table is empty.
                                          if (entry->lOnRow && AtEnd(window->tables.cUsers)) return;
                                          entry->bAction(*window);
                                      },
                                  .lGroup = e.lGroup,
                                  .oBar = w.oBar.get(),
                                  .bWhen = bWhen,
                                  .cCaption = rt::toCp1252(e.cCaption),
                                  .cAction = e.cAction});
    }
}

// Cells follow makeList's headers: state image 1 when ESTADO is "1" and 2 otherwise, then the
// logged-in mark, code, name, and the group description outside the smallest edition. The group is
// trimmed and padded to GrpUser's 3-character CODIGO, so "1" is searched as "1  "; a blank group
// or a row without a description gives an empty cell.
std::vector<Value> rowOf(const UsersWindow& w) {
    const std::string& users = w.tables.cUsers;
    std::vector<Value> cells = {Value::integer(TrimmedField(users, "ESTADO") == "1" ? 1 : 2),
                                LoggedInMark(users), looks::FieldOf(users, "CCODIGO"),
                                looks::FieldOf(users, "CNOMBRE")};
    if (foundation::LLUMINA()) return cells;
    const std::string cGroup = TrimmedField(users, "GRUPO");
    const Value row =
        cGroup.empty() ? Value() : tables::AGETFIELD(Value::string(rt::padR(cGroup, 3)), 1, w.tables.cGroups);
    cells.push_back(row.isArray() && row.array().size() >= 2 ? row.array().at(2) : Value::string(""));
    return cells;
}

void makeList(UsersWindow& w) {
    UsersWindow* window = &w;
    // Headers and widths run in parallel, and their count matches rowOf's cells: four, or five
    // with the group column.
    std::vector<std::string> headers = {"Estado", "Situación"_cp, "Cód."_cp, "Nombre"};
    std::vector<int> widths = {30, 30, 30, 300};
    if (!foundation::LLUMINA()) {
        headers.push_back("Grupo");
        widths.push_back(100);
    }
    w.oList = looks::CONFBRWNEW(
        0, 0, 200, 100, [window] { return rowOf(*window); }, headers, widths, w.oWnd.get(), "", {}, {},
        nullptr,
        [window](int, int, unsigned) {
            // Double click presses the bar's control at index 1. Añadir and Modificar are always
            // present and are the first two buttons added.
            if (window->oBar && window->oBar->aControls.size() > 1)
                ui::ClickControl(*window->oBar->aControls[1]);
        },
        [window](int nRow, int nCol, unsigned) {
            // The popup is built from the bar's controls and cKeys, which is why the bar is built
            // before the list.
            ui::POPUPMENU(nRow, nCol, window->oList.get(), window->oBar->aControls, window->cKeys, true);
        },
        looks::OUSERFONT(), nullptr, std::nullopt, std::nullopt, "", false, w.tables.cUsers, true, nullptr,
        false, nullptr, nullptr, {}, true);
    w.oList->aBitmaps = StateMarks();
    w.oList->nClrForeFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHTTEXT);
    w.oList->nClrBackFocus = kit::GetSysColor(kit::COLOR_HIGHLIGHT);
    w.oList->bKeyChar = [window](unsigned nKey, unsigned) {
        ui::ACTKEYS(nKey, *window->oBar, window->cKeys);
        return false;
    };
    w.oWnd->oClient = w.oList;
}

void makeTabs(UsersWindow& w) {
    std::vector<std::string> prompts = {"Código"_cp, "Nombre"};
    if (!foundation::LLUMINA()) prompts.push_back("Grupo");
    UsersWindow* window = &w;
    auto tabs = std::make_shared<ui::TTabs>();
    tabs->New(
        0, 0, prompts,
        [window](int nOption) {
            // Tab n sets order n on Usuarios, relying on the tags built in Codigo, Nombre, Grupo
            // order. The smallest edition drops the Grupo tab just as it drops the group column.
            if (db::WorkArea* area = db::workspace().area(window->tables.cUsers))
                db::setOrder(*area, Value::integer(nOption));
            window->oList->Refresh();
        },
        w.oWnd.get(), 1, std::nullopt, std::nullopt, true);
    w.oWnd->oBottom = tabs;
}

}  // namespace

UsersWindow* OpenUsersWindow() {
    UsersWindow* w = current().get();
    // After LCLSWNDUSER the object stays in its slot with a closed view, so only an opened view
    // counts as open.
    return w && w->view && w->view->opened() ? w : nullptr;
}

std::string EditionMenuTable() {
    if (foundation::LZENDA()) return "MenuWinZ";
    return foundation::LLUMINA() ? "MenuWinL" : "MenuWinM";
}

bool USUARIOS(std::optional<std::string> cMenuDbf) {
    // Returns true in every case, including when the option is not allowed or the view fails. The
    // copy check comes first so that a lost Usuarios is restored before the view opens it.
    COMPRUEBAFICHEROUSUARIOS();
    int nMenuPos = 0;
    if (!looks::OptionAllowed("Usuarios", nMenuPos)) return true;
    // The log is a member of the view: made when an installation has none yet.
    LCHECKINCACCTABLES();
    std::string cMenu = cMenuDbf.value_or(EditionMenuTable());
    // A menu table whose .dbf is missing falls back to MenuWin.
    if (!os::fileExists(StartFile(cMenu + ".dbf"))) cMenu = "MenuWin";
    const std::string cStart = foundation::CPATHSTART();
    // Member order fixes aliases 1 to 8 as read into UsersTables. Config is added last and only
    // when present, and ConfigPresent is read again below to match.
    std::vector<ViewMember> members = {{std::string(kUsersTable), cStart, true},
                                       {"ColorW", cStart, true},
                                       {cMenu, cStart, false},
                                       {std::string(kGroupsTable), cStart, true},
                                       {"Fonts", foundation::CPATHINFORME(), false},
                                       {"IncAcc", cStart, true},
                                       {"TUsr", "", false, "6"}};
    if (ConfigPresent()) members.push_back({std::string(kConfigTable), cStart, true});
    auto view = std::make_unique<TableView>(members);
    if (!view->opened()) return true;
    UsersTables t{view->alias(1), view->alias(2), view->alias(3), view->alias(4),
                  view->alias(5), view->alias(6), view->alias(7), ConfigPresent() ? view->alias(8) : ""};
    // Order 1 is set on the users, colours, fonts and log tables; the tabs start on option 1 to
    // match.
    for (const std::string* cAlias : {&t.cUsers, &t.cColors, &t.cFonts, &t.cLog})
        if (db::WorkArea* area = db::workspace().area(*cAlias)) db::setOrder(*area, Value::integer(1));
    looks::CheckOption(nMenuPos, true);
    BRWUSERS(nMenuPos, std::move(view), t);
    return true;
}

void BRWUSERS(int nMenuPos, std::unique_ptr<TableView> view, const UsersTables& tables) {
    current() = std::make_unique<UsersWindow>();
    UsersWindow& w = *current();
    w.view = std::move(view);
    w.tables = tables;
    w.nMenuPos = nMenuPos;
    // "2" is passed as the default result of CACCESOMENU for the option Usuarios.
    w.cAccess =
        foundation::callIfRegistered("CACCESOMENU", {Value::string("Usuarios")}, Value::string("2")).string();
    w.oWnd =
        looks::CONFMDICHILDNEW(ui::NMDITOP() + kEdge, ui::NMDILEFT() + kEdge, ui::NMDIBOTTOM() - kEdge,
                               ui::NMDIRIGHT() - kEdge, " Usuarios", std::nullopt, nullptr,
                               host::hooks().OWND(), kit::TIcon::FromResource("LIBRERIA_USUARIOS"), false,
                               std::nullopt, std::nullopt, nullptr, nullptr, true, false, kHelpUsers);
    w.oBar = std::make_shared<kit::TBar>();
    w.oBar->New(w.oWnd.get(), 25, 27);
    // The bar comes before the list because the list's handlers read its controls and cKeys. The
    // list comes before the tabs because the tabs' action refreshes it.
    addButtons(w);
    makeList(w);
    makeTabs(w);
    UsersWindow* window = &w;
    // On closing, the view is closed before the copy is refreshed. UsersTableHealth counts a table
    // held exclusively by another open as busy, not whole, and the view opened Usuarios
    // exclusively. Returning true lets the window close.
    looks::CONFACTIVMDICHILD(*w.oWnd, "NORMAL", {.bValid = [window] {
        looks::CONFBROWSE(*window->oWnd, {window->oList.get()});
        LCLSWNDUSER(*window);
        COPIAFINUSUARIOS();
        return true;
    }});
    w.oList->SetFocus();
}

void LCLSWNDUSER(UsersWindow& w) {
    // Cleared before the view closes, so the list no longer reads from the table being closed.
    if (w.oList) w.oList->cAlias.clear();
    if (w.view) w.view->close();
    looks::CheckOption(w.nMenuPos, false);
}

}  // namespace kx::users
