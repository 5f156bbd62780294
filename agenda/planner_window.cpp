/*
 * Runs the planner's list window. PLANNWIN checks the menu option, creates any missing files and
 * opens both tables as one view, recording the aliases and the view number in the single
 * plannerSession. BRWPLANNING then builds the MDI child with its list and button bar. The session
 * keeps only weak references to the window and list. closeWindow, run from the window's valid
 * block, restores the view, empties the session and unchecks the menu option. The bar reaches
 * INSPLANNING, LBORRAP, FINDPLAN and SEEPLAN, while LEXISTEP checks a key without moving the row.
 */
#include "agenda/planner_window.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "agenda/list_bar.h"
#include "agenda/list_locate.h"
#include "agenda/list_scope.h"
#include "agenda/planner_dialog.h"
#include "agenda/planner_tables.h"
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
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "tables/views.h"
#include "ui/list_layout.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr const char* kOption = "PlannWin";
constexpr int kHelpId = 999000008;
// Distance kept from each edge of the MDI client area.
constexpr int kMargin = 30;
constexpr int kLocateDialog = 20052;

void endWindow() {
    // End is called only while the window is still alive and not already ended.
    if (auto window = plannerSession().oWnd.lock(); window && !window->lEnded()) window->End();
}

std::string planningAlias() {
    return plannerSession().cPlanningAlias;
}

// A bar button that acts only while the list stands on a row.
kit::Action onRow(kit::TWBrowse* oBrw, std::function<void(kit::TWBrowse&)> action) {
    // The alias is passed as a function, so it is read from the session when the button acts.
    return OnRow(oBrw, planningAlias, std::move(action));
}

bool closeWindow(kit::TWBrowse& oBrw, int nMenuPos) {
    // The list is detached from its alias before the view that opened the table is restored.
    oBrw.cAlias.clear();
    PlannerSession& s = plannerSession();
    tables::RESTOREVIEW(s.nView);
    // Emptying the session zeroes the view and clears the aliases and weak references, so
    // planningAlias() returns an empty string afterwards.
    s = PlannerSession{};
    menus::CheckOption(nMenuPos, false);
    return true;
}

}  // namespace

PlannerSession& plannerSession() {
    static PlannerSession session;
    return session;
}

bool PLANNWIN() {
    int nPos = 0;
    // LCHKMENU receives endWindow and fills nPos, which is later checked in the menu and handed to
    // BRWPLANNING; a false result leaves without opening anything.
    if (!menus::LCHKMENU(kOption, nPos, endWindow)) return true;
    if (PlannerFilesMissing()) CREAPLANNWIN();
    PlannerSession& s = plannerSession();
    const std::string cStart = foundation::CPATHSTART();
    tables::VIEWBEGIN();
    // VIEWADD writes each table's alias into the session field whose address it gets; the
    // plannings open with two tags, the concepts with one.
    tables::VIEWADD(std::string(kPlanningTable), &s.cPlanningAlias, {"PlanWTit", "PlanWAni"},
                    {.cPath = cStart});
    tables::VIEWADD(std::string(kConceptTable), &s.cConceptAlias, {"PlanWCon"}, {.cPath = cStart});
    s.nView = tables::NOPENVIEW();
    // A zero view means the tables did not open, so the session is emptied instead of keeping
    // partial aliases.
    if (!s.nView) {
        s = PlannerSession{};
        return true;
    }
    menus::CheckOption(nPos, true);
    BRWPLANNING(nPos);
    return true;
}

void BRWPLANNING(int nMenuPos) {
    PlannerSession& s = plannerSession();
    // lFull is true only when the option's access level is "2".
    const bool lFull = menus::CACCESOMENU(kOption) == "2";
    const std::string cKeys = "AMEZLFS";
    // The max calls keep the bottom at least 300 and the right at least 400; for example,
    // NMDIBOTTOM() = 250 gives max(220, 300) = 300.
    auto window = looks::CONFMDICHILDNEW(
        ui::NMDITOP() + kMargin, ui::NMDILEFT() + kMargin, std::max(ui::NMDIBOTTOM() - kMargin, 300),
        std::max(ui::NMDIRIGHT() - kMargin, 400), " Planning", std::nullopt, nullptr, host::hooks().OWND(),
        kit::TIcon::FromResource("LIBRERIA_PLANNING"), false, std::nullopt, std::nullopt, nullptr, nullptr,
        true, false, kHelpId);
    auto bar = std::make_shared<kit::TBar>();
    bar->New(window.get(), 25, 27);
    const std::string cAlias = s.cPlanningAlias;
    // The alias is captured by value, so the line block does not depend on the session.
    looks::LineBlock bLine = [cAlias] {
        return std::vector<Value>{looks::FieldOf(cAlias, "cTitulo"), looks::FieldOf(cAlias, "cAnio")};
    };
    auto list = looks::CONFBRWNEW(0, 0, 400, 200, bLine, {"Título"_cp, "Año"_cp}, {250, 60}, window.get(), "",
                                  {}, {}, nullptr, nullptr, nullptr, looks::OUSERFONT(), nullptr,
                                  std::nullopt, std::nullopt, "", false, cAlias);
    kit::TWBrowse* oBrw = list.get();
    // Each entry gives picture, tooltip, caption, action, the action's text form and a logical.
    // Modify, delete, zoom and locate go through onRow. cKeys lists the tooltips' parenthesised
    // letters in button order.
    const std::vector<ListButton> buttons = {
        {"PBmpAdd1", "(A)ñadir planning"_cp, "Añadir"_cp, [oBrw] { INSPLANNING(*oBrw, true, false); },
         "InsPlanning( oBrw, .T., .F. )", true},
        {"PBmpMod1", "(M)odificar planning", "Modificar",
         onRow(oBrw, [](kit::TWBrowse& b) { INSPLANNING(b, false, false); }), "InsPlanning( oBrw, .F., .F. )",
         true},
        {"PBmpDel1", "(E)liminar planning", "Eliminar",
         onRow(oBrw, [](kit::TWBrowse& b) { LBORRAP(b, plannerSession().cPlanningAlias); }),
         "lBorraP( oBrw, cAlias )", true},
        {"PBmpZoo1", "(Z)oom, visualizar planning", "Zoom",
         onRow(oBrw, [](kit::TWBrowse& b) { INSPLANNING(b, false, true); }), "InsPlanning( oBrw, .F., .T. )",
         false},
        {"PBmpFin1", "(L)ocalizar planning", "Localizar", onRow(oBrw, FINDPLAN), "FindPlan( oBrw )", false},
        {"PBmpFon1", "(F)uentes, selecionar tipo de letra", "Fuentes", [oBrw] { ui::SELFON(*oBrw); },
         "SelFon( oBrw )", false},
        {"PBmpEnd1", "(S)alir y abandonar planning", "Salir", endWindow, "oWnd:End()", false, true}};
    BuildListBar(*bar, *list, buttons, lFull, cKeys);
    window->oClient = list;
    s.oWnd = window;
    s.oBrw = list;
    kit::TMdiChild* self = window.get();
    // Before the window closes, the list's configuration is saved and closeWindow tears down the
    // session; its true lets the close go ahead.
    looks::CONFACTIVMDICHILD(*window, "NORMAL", {.bValid = [self, oBrw, nMenuPos] {
        looks::CONFBROWSE(*self, {oBrw});
        return closeWindow(*oBrw, nMenuPos);
    }});
    // Whenever the window regains focus, the focus moves on to the list.
    window->bGotFocus = [oBrw] { oBrw->SetFocus(); };
    oBrw->SetFocus();
}

void FINDPLAN(kit::TWBrowse& oBrw) {
    LocateDialog(
        {.nDialog = kLocateDialog, .aEntryLengths = {35, 4}, .nHelpId = kHelpId, .lDisableOwner = true},
        plannerSession().oWnd.lock().get(), oBrw,
        [&oBrw](int nOrder, const std::string& cText) { SEEPLAN(oBrw, nOrder, cText); });
}

bool SEEPLAN(kit::TWBrowse& oBrw, int nOrder, const std::string& cText) {
    return SeekInList(oBrw, planningAlias(), nOrder, cText, "Información"_cp);
}

bool LBORRAP(kit::TWBrowse& oBrw, const std::string& cAlias) {
    bool lDeleted = false;
    // Deletion is tried only when the alias could be selected and the row locked; either way the
    // focus returns to the list.
    if (looks::SelectAlias(cAlias) && tables::LNETRECLOCK()) {
        ListScope scope(oBrw, plannerSession().cPlanningAlias);
        lDeleted = tables::LDELRECORD(&scope);
        oBrw.Refresh();
        // The locks are released after the attempt, whether or not the row was deleted.
        db::workspace().area(cAlias)->unlockAll();
    }
    oBrw.SetFocus();
    return lDeleted;
}

bool LEXISTEP(const Value& uKey, const std::string& cMsg) {
    db::WorkArea* area = db::workspace().currentArea();
    if (!area) return false;
    // The record number is saved so the position can be restored after the seek.
    const std::uint32_t nRecord = area->recno();
    // The final false asks for an exact seek, with no soft positioning.
    const bool lFound = db::seek(*area, uKey, false);
    if (lFound) tables::showStop(cMsg, "Valor no aceptado");
    // The position is restored in both cases, so a found key does not move the row.
    db::goTo(*area, nRecord);
    return lFound;
}

}  // namespace kx::agenda
