#include "agenda/planner_window.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "agenda/planner_dialog.h"
#include "agenda/planner_tables.h"
#include "foundation/settings.h"
#include "host/hooks.h"
#include "looks/alias_fields.h"
#include "looks/dialog_parts.h"
#include "looks/user_font.h"
#include "looks/window_layouts.h"
#include "menus/option_registry.h"
#include "platform/db/engine.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/window_actions.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/locks.h"
#include "tables/record_deletion.h"
#include "tables/records.h"
#include "tables/scoped_browse.h"
#include "tables/views.h"
#include "ui/hot_keys.h"
#include "ui/list_layout.h"
#include "ui/popup_menu.h"

namespace kx::agenda {
namespace {

using rt::Value;
using namespace rt::literals;

constexpr const char* kOption = "PlannWin";
constexpr int kHelpId = 999000008;
constexpr int kMargin = 30;
constexpr int kLocateDialog = 20052;

void endWindow() {
    if (auto window = plannerSession().oWnd.lock(); window && !window->lEnded()) window->End();
}

db::WorkArea* planningArea() {
    return db::workspace().area(plannerSession().cPlanningAlias);
}

// A bar button that acts only while the list stands on a row.
kit::Action onRow(kit::TWBrowse* oBrw, std::function<void(kit::TWBrowse&)> action) {
    return [oBrw, action = std::move(action)] {
        db::WorkArea* area = planningArea();
        if (area && !area->eof()) action(*oBrw);
    };
}

class ListScope : public tables::ScopedBrowse {
  public:
    explicit ListScope(kit::TWBrowse& oBrw) : oBrw_(oBrw) {}
    std::string cAlias() override { return plannerSession().cPlanningAlias; }
    std::string cField() override { return oBrw_.cField; }
    Value uValue1() override { return oBrw_.uValue1; }
    Value uValue2() override { return oBrw_.uValue2; }
    void BugUp() override { oBrw_.BugUp(); }
    void Refresh() override { oBrw_.Refresh(); }

  private:
    kit::TWBrowse& oBrw_;
};

bool closeWindow(kit::TWBrowse& oBrw, int nMenuPos) {
    oBrw.cAlias.clear();
    PlannerSession& s = plannerSession();
    tables::RESTOREVIEW(s.nView);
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
    if (!menus::LCHKMENU(kOption, nPos, endWindow)) return true;
    if (PlannerFilesMissing()) CREAPLANNWIN();
    PlannerSession& s = plannerSession();
    const std::string cStart = foundation::CPATHSTART();
    tables::VIEWBEGIN();
    tables::VIEWADD(std::string(kPlanningTable), &s.cPlanningAlias, {"PlanWTit", "PlanWAni"},
                    {.cPath = cStart});
    tables::VIEWADD(std::string(kConceptTable), &s.cConceptAlias, {"PlanWCon"}, {.cPath = cStart});
    s.nView = tables::NOPENVIEW();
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
    const bool lFull = menus::CACCESOMENU(kOption) == "2";
    const std::string cKeys = "AMEZLFS";
    auto window = looks::CONFMDICHILDNEW(
        ui::NMDITOP() + kMargin, ui::NMDILEFT() + kMargin, std::max(ui::NMDIBOTTOM() - kMargin, 300),
        std::max(ui::NMDIRIGHT() - kMargin, 400), " Planning", std::nullopt, nullptr, host::hooks().OWND(),
        kit::TIcon::FromResource("LIBRERIA_PLANNING"), false, std::nullopt, std::nullopt, nullptr, nullptr,
        true, false, kHelpId);
    auto bar = std::make_shared<kit::TBar>();
    bar->New(window.get(), 25, 27);
    const std::string cAlias = s.cPlanningAlias;
    looks::LineBlock bLine = [cAlias] {
        return std::vector<Value>{looks::FieldOf(cAlias, "cTitulo"), looks::FieldOf(cAlias, "cAnio")};
    };
    auto list = looks::CONFBRWNEW(0, 0, 400, 200, bLine, {"Título"_cp, "Año"_cp}, {250, 60}, window.get(), "",
                                  {}, {}, nullptr, nullptr, nullptr, looks::OUSERFONT(), nullptr,
                                  std::nullopt, std::nullopt, "", false, cAlias);
    kit::TWBrowse* oBrw = list.get();
    struct ButtonSpec {
        const char* cBitmap;
        std::string cToolTip;
        std::string cCaption;
        kit::Action bAction;
        const char* cAction;
        bool lDataChange;
        bool lGroup = false;
    };
    const std::vector<ButtonSpec> buttons = {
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
    kit::TWindow* modify = nullptr;
    for (const ButtonSpec& b : buttons) {
        kit::TWindow* made = host::hooks().NEWBAR2010(
            {.cBitmap = b.cBitmap,
             .cToolTip = b.cToolTip,
             .bAction = b.bAction,
             .lGroup = b.lGroup,
             .oBar = bar.get(),
             .bWhen = b.lDataChange ? kit::Predicate([lFull] { return lFull; }) : kit::Predicate(),
             .cCaption = b.cCaption,
             .cAction = b.cAction});
        if (b.cCaption == "Modificar") modify = made;
    }
    list->bLDblClick = [modify, lFull](int, int, unsigned) {
        if (lFull && modify) ui::ClickControl(*modify);
    };
    list->bRClicked = [oBrw, bar = bar.get(), cKeys](int nRow, int nCol, unsigned) {
        ui::POPUPMENU(nRow, nCol, oBrw, bar->aControls, cKeys, true);
    };
    list->bKeyDown = [bar = bar.get(), cKeys](unsigned nKey, unsigned) {
        ui::ACTKEYS(nKey, *bar, cKeys);
        return true;
    };
    window->oClient = list;
    s.oWnd = window;
    s.oBrw = list;
    kit::TMdiChild* self = window.get();
    looks::CONFACTIVMDICHILD(*window, "NORMAL", {.bValid = [self, oBrw, nMenuPos] {
        looks::CONFBROWSE(*self, {oBrw});
        return closeWindow(*oBrw, nMenuPos);
    }});
    window->bGotFocus = [oBrw] { oBrw->SetFocus(); };
    oBrw->SetFocus();
}

void FINDPLAN(kit::TWBrowse& oBrw) {
    Value nOrder = Value::integer(1);
    Value cText = Value::string(std::string(35, ' '));
    kit::TMdiChild* window = plannerSession().oWnd.lock().get();
    auto dialog = looks::LookDialog(kLocateDialog, window);
    dialog->nHelpId = kHelpId;
    auto entry = std::make_shared<kit::TGet>();
    for (int n = 1; n <= 2; ++n)
        std::make_shared<kit::TRadio>()->ReDefine(100 + n, kit::SetGetBlock(nOrder), n, dialog.get(), [&] {
            cText = Value::string(std::string(nOrder.asInteger() == 1 ? 35 : 4, ' '));
            entry->Refresh();
        });
    entry->ReDefine(104, kit::SetGetBlock(cText), dialog.get());
    looks::BindButton(*dialog, 550, [&] {
        SEEPLAN(oBrw, int(nOrder.asInteger()), cText.string());
        dialog->End(kit::IDOK);
    });
    looks::BindButton(*dialog, 551, [&] { dialog->End(); });
    looks::BindHelpButton(*dialog);
    if (window) window->Disable();
    dialog->Activate({.lCentered = true});
    if (window) window->Enable();
    oBrw.SetFocus();
}

bool SEEPLAN(kit::TWBrowse& oBrw, int nOrder, const std::string& cText) {
    const std::string& cAlias = plannerSession().cPlanningAlias;
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return false;
    const tables::PositionSnapshot saved = tables::ASETSTATUS(cAlias);
    db::setOrder(*area, Value::integer(nOrder));
    const std::string cKey(rt::rtrim(cText));
    if (db::seek(*area, Value::string(nOrder == 1 ? rt::upper(cKey) : cKey), false)) {
        oBrw.Refresh();
        return true;
    }
    tables::showInfo("Registro no localizado", "Información"_cp);
    tables::GETSTATUS(cAlias, saved);
    oBrw.Refresh();
    return false;
}

bool LBORRAP(kit::TWBrowse& oBrw, const std::string& cAlias) {
    bool lDeleted = false;
    if (looks::SelectAlias(cAlias) && tables::LNETRECLOCK()) {
        ListScope scope(oBrw);
        lDeleted = tables::LDELRECORD(&scope);
        oBrw.Refresh();
        db::workspace().area(cAlias)->unlockAll();
    }
    oBrw.SetFocus();
    return lDeleted;
}

bool LEXISTEP(const Value& uKey, const std::string& cMsg) {
    db::WorkArea* area = db::workspace().currentArea();
    if (!area) return false;
    const std::uint32_t nRecord = area->recno();
    const bool lFound = db::seek(*area, uKey, false);
    if (lFound) tables::showStop(cMsg, "Valor no aceptado");
    db::goTo(*area, nRecord);
    return lFound;
}

}  // namespace kx::agenda
