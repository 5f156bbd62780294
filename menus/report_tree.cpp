/*
 * Shows a catalogue's reports as a tree and runs the one the user picks. ARBOLDELISTADOS opens and
 * checks the table, marks the menu option and calls BRWLISTADOS. BRWLISTADOS builds the dialog,
 * and its init step fills the tree and the parallel TreeLists through CONSTRUYEARBOL. A run
 * request goes through EXECLISTADO, which checks that the selection is listed, seeks the row by
 * CODIGO, asks CACCESOLISTADO and then runs the row's FUNCION. On closing, ENDBRWLISTADOS unchecks
 * the option and closes the table for a non-modal window. For a modal one, ARBOLDELISTADOS closes
 * the table after the dialog returns.
 */
#include "menus/report_tree.h"

#include "foundation/dialog_font.h"
#include "foundation/settings.h"
#include "foundation/text_helpers.h"
#include "host/hooks.h"
#include "menus/menu_assembly.h"
#include "menus/option_registry.h"
#include "menus/report_rights.h"
#include "menus/row_condition.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/image_list.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/resources.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/records.h"
#include "tables/table_open.h"
#include "ui/tree_view.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

// The three picture numbers are indexes into TreePictures, in the order that function loads them.
constexpr int kTreeDialog = 20147;
constexpr int kClosedPicture = 0;
constexpr int kOpenPicture = 1;
constexpr int kReportPicture = 2;

// The grouping keys are trimmed and upper-cased, so rows differing only in case or blanks stay in
// one branch. The node text is still the untrimmed, translated field.
std::string level(db::WorkArea& area, std::string_view cField) {
    return rt::upper(rt::alltrim(FieldText(area, cField)));
}

// Group nodes get no Cargo, so selecting one yields "".
std::string codeOf(const ui::TTVItemKX& item) {
    return item.Cargo.isString() ? NormalCode(item.Cargo.text()) : std::string();
}

bool listed(const TreeLists& lists, const std::string& cCode) {
    // cCode arrives already normalised; the listed codes are normalised at comparison time.
    for (const std::string& code : lists.aCodes)
        if (NormalCode(code) == cCode) return true;
    return false;
}

// Runs FUNCION of the current row; one that fails is refused with the report's name.
void runReport(db::WorkArea& area) {
    // An empty FUNCION gives an information box and nothing runs.
    const std::string function(rt::alltrim(FieldText(area, "FUNCION")));
    if (function.empty()) {
        M("Empty", "Información"_cp);
        return;
    }
    // The compiled action is labelled with the row's code. A failed compile is refused with the
    // row's TITULO.
    auto block = MenuAssembly::CompileAction(
        " " + function, "Listado " + std::string(rt::alltrim(FieldText(area, "CODIGO"))));
    if (!block) {
        tables::showStop(
            "No se puede ejecutar el listado " + std::string(rt::alltrim(FieldText(area, "TITULO"))) + ".",
            " Atención"_cp);
        return;
    }
    rt::eval(*block, {});
}

}  // namespace

std::shared_ptr<kit::TImageList> TreePictures() {
    // The load order fixes the indexes 0, 1 and 2 that the picture constants use.
    auto list = kit::TImageList::New(16, 13);
    for (const char* name : {"TRI_CERRADO", "TRI_ABIERTO", "TRI_INFORME"})
        list->Add(kit::LoadResourceImage("BITMAP", name), kit::Colour(16777215));
    return list;
}

void CONSTRUYEARBOL(std::string_view cAlias, ui::TKXTreeView& oTree,
                    std::shared_ptr<kit::TImageList> oImageList, TreeLists& lists) {
    oTree.SetImageList(std::move(oImageList));
    lists.aTexts.clear();
    lists.aLevels.clear();
    // The alias must already be open; ARBOLDELISTADOS opens it before the dialog exists.
    db::WorkArea& area = *db::workspace().area(cAlias);
    db::workspace().select(cAlias);
    db::setOrder(area, Value::integer(1));
    db::goTop(area);
    // An empty catalogue gets a stop box and leaves the tree without nodes.
    if (area.eof()) {
        tables::showStop("No existen listados.", "Atención"_cp);
        return;
    }
    std::shared_ptr<ui::TTVItemKX> group, subgroup;
    std::string lastGroup, lastSubgroup;
    bool first = true;
    // Each node, group and subgroup included, records the CODIGO of the row that created it. A
    // branch therefore carries the code of its first visible row.
    auto note = [&](const std::string& cText, int nLevel) {
        lists.aTexts.push_back(cText);
        lists.aLevels.push_back(nLevel);
        lists.aCodes.push_back(foundation::TRADUCE(FieldText(area, "CODIGO")));
    };
    for (; !area.eof(); db::skip(area)) {
        // A hidden row is skipped entirely, so it can neither open a group nor start a subgroup.
        if (!ConditionShows(area, "VISIBLE", "CODIGO")) continue;
        const std::string groupKey = level(area, "NIVEL1");
        const std::string subgroupKey = level(area, "NIVEL2");
        // A new group clears the subgroup state, so the same NIVEL2 under the next group opens its
        // own subgroup. For example, rows (A,X),(A,X),(A,Y),(B,X) give A{X{2 reports},Y{1}} and
        // B{X{1}}.
        if (first || groupKey != lastGroup) {
            const std::string text = foundation::TRADUCE(FieldText(area, "NIVEL1"));
            group = oTree.Add(text, kClosedPicture, std::nullopt, kOpenPicture);
            note(text, 1);
            lastGroup = groupKey;
            lastSubgroup.clear();
            subgroup.reset();
            first = false;
        }
        if (subgroupKey != lastSubgroup && group) {
            const std::string text = foundation::TRADUCE(FieldText(area, "NIVEL2"));
            subgroup = group->Add(text, kClosedPicture, std::nullopt, kOpenPicture);
            // Subgroups carry kSubgroupCode, so no report row matches their Cargo.
            if (subgroup) subgroup->Cargo = Value::string(kSubgroupCode);
            note(text, 2);
            lastSubgroup = subgroupKey;
        }
        const std::string text = foundation::TRADUCE(FieldText(area, "TITULO"));
        // A row with an empty NIVEL2 hangs directly under its group.
        const auto parent = !subgroupKey.empty() && subgroup ? subgroup : group;
        // Cargo keeps the untranslated CODIGO, which EXECLISTADO later uses to seek the row.
        if (auto report = parent ? parent->Add(text, kReportPicture, std::nullopt, kReportPicture) : nullptr)
            report->Cargo = Value::string(FieldText(area, "CODIGO"));
        note(text, 3);
    }
    db::goTop(area);
}

bool EXECLISTADO(std::string_view cAlias, ui::TKXTreeView& oTree, const TreeLists& lists, bool lNonModal,
                 bool lCheckOpen) {
    // The snapshot is taken first. The early returns below happen before the table has moved.
    const tables::PositionSnapshot position = tables::ASETSTATUS(cAlias);
    if (lNonModal && lCheckOpen && LHAYLISTADOSENPANTALLA()) {
        tables::showAlert("Cierre el listado en pantalla o el gráfico antes de continuar"_cp, "Atención"_cp);
        return false;
    }
    const std::shared_ptr<ui::TTVItemKX> selected = oTree.GetSelected();
    const std::string code = selected ? codeOf(*selected) : std::string();
    // A group node gives an empty code. An unlisted selection refreshes the tree and returns false
    // so the window stays.
    if (code.empty() || !listed(lists, code)) {
        oTree.Refresh();
        return false;
    }
    db::WorkArea& area = *db::workspace().area(cAlias);
    // A failed seek runs nothing, yet true is still returned. Run requests that wait on the result
    // therefore close the dialog whenever a listed node was chosen, whether or not a report ran.
    db::setOrder(area, Value::string("CODIGO"));
    if (db::seek(area, Value::string(std::string(rt::alltrim(selected->Cargo.text()))), false)) {
        // The default query checks the current user against the current row, which is the row just
        // found.
        if (CACCESOLISTADO(cAlias)) {
            runReport(area);
        } else {
            tables::showStop("No dispone de permisos para ejecutar este listado.", " Atención"_cp);
        }
    }
    tables::GETSTATUS(cAlias, position);
    return true;
}

bool LHAYLISTADOSENPANTALLA() {
    // This only applies with LLOOK10. It scans the children of every MDI child window for the two
    // class names, compared in capitals.
    if (!host::hooks().LLOOK10()) return false;
    auto* frame = dynamic_cast<kit::TMdiFrame*>(host::hooks().OWND());
    if (!frame || !frame->oWndClient()) return false;
    for (const auto& child : frame->oWndClient()->Children())
        for (const auto& inner : child->Children()) {
            const std::string cls = rt::upper(inner->ClassName());
            if (cls == "TWINOWN" || cls == "TGRAPH") return true;
        }
    return false;
}

bool ENDBRWLISTADOS(std::string_view cAlias, int nPos, bool lNonModal) {
    CheckOption(nPos, false);
    // A modal window's table is left for ARBOLDELISTADOS to close after the dialog returns.
    if (lNonModal) db::workspace().close(db::workspace().numberOf(cAlias));
    return false;
}

bool DESTRUYEOBJETOS(const std::vector<rt::Value>& aObjects, bool lEnd) {
    // When lEnd is false nothing is ended and true is still returned.
    if (!lEnd) return true;
    for (rt::Value oObject : aObjects)
        if (oObject.isObject()) rt::send(oObject, "END");
    return true;
}

void M(std::string_view cText, std::string_view cTitle) {
    tables::showInfo(cText, cTitle);
}

void BRWLISTADOS(std::string_view cAlias, int nPos, bool lNonModal, const std::string& cTitle, int nHelpId,
                 bool lCheckOpen) {
    // Shared by the dialog's actions: a non-modal dialog outlives this call.
    struct TreeWindow {
        std::string cAlias;
        std::shared_ptr<kit::TDialog> dialog;
        std::shared_ptr<ui::TKXTreeView> tree = std::make_shared<ui::TKXTreeView>();
        TreeLists lists;
        std::vector<std::shared_ptr<kit::TWindow>> spare;
    };
    // The closures use the raw self pointer. Only the valid closure holds w, which keeps the state
    // alive beyond this call for a non-modal dialog.
    auto w = std::make_shared<TreeWindow>();
    w->cAlias = std::string(cAlias);
    // The dialog font is the configured face, two units larger than the configured height.
    auto font = kit::TFont::New(foundation::CFONTNAME(), 0, foundation::NFONTHSIZE() + 2);
    w->dialog = kit::TDialog::New(kTreeDialog, host::hooks().OWND(), font);
    kit::TDialog* dialog = w->dialog.get();
    dialog->SetText(cTitle);
    dialog->nHelpId = nHelpId;
    w->tree->ReDefine(100, dialog);
    TreeWindow* self = w.get();
    // Double click and the run button close the dialog whenever EXECLISTADO returns true.
    auto run = [self, lNonModal, lCheckOpen] {
        if (EXECLISTADO(self->cAlias, *self->tree, self->lists, lNonModal, lCheckOpen))
            self->dialog->End(kit::IDOK);
    };
    w->tree->bLDblClick = [run](int, int, unsigned) { run(); };
    w->tree->bKeyChar = [self, lNonModal](unsigned nKey, unsigned) {
        // Lower-case letters are shifted to capitals, so "j" and "s" work too.
        const unsigned key = nKey >= 'a' && nKey <= 'z' ? nKey - 32 : nKey;
        if (key == 'J' || key == 13) {
            // "J" and Enter run without the open-listing check (lCheckOpen defaults to false) and
            // never close the dialog.
            EXECLISTADO(self->cAlias, *self->tree, self->lists, lNonModal);
            return true;
        }
        if (key == 'S') {
            self->dialog->End();
            return true;
        }
        return false;
    };
    std::make_shared<kit::TBtnBmp>()->ReDefine(
        410, dialog,
        {.cResName1 = "TI_RunInforme", .bAction = run, .cMsg = "Ejecutar", .cToolTip = "Ejecutar"});
    std::make_shared<kit::TBtnBmp>()->ReDefine(411, dialog,
                                               {.cResName1 = "PBMPEND1",
                                                .bAction = [self] { self->dialog->End(); },
                                                .cMsg = "Salir",
                                                .cToolTip = "Salir"});
    // These controls are defined empty and kept in spare so they stay alive until bInit hides
    // them.
    for (int id : {412, 413, 414, 415, 416, 417, 418, 400}) {
        auto button = std::make_shared<kit::TBtnBmp>();
        button->ReDefine(id, dialog, {});
        w->spare.push_back(button);
    }
    for (int id : {91, 92, 93, 94}) {
        auto label = std::make_shared<kit::TSay>();
        label->ReDefine(id, kit::Text(""), dialog);
        w->spare.push_back(label);
    }
    dialog->Activate({.lCentered = true,
                      // Closing, any way: the option's item unchecked, a non-modal window's catalogue closed.
                      .bValid =
                          [w, nPos, lNonModal] {
                              ENDBRWLISTADOS(w->cAlias, nPos, lNonModal);
                              host::hooks().TI_LGRAFICOFROMDICT(true, w->dialog.get());
                              return true;
                          },
                      .bInit =
                          [self, lNonModal] {
                              // The tree is filled at init, with a fresh image list each time.
                              CONSTRUYEARBOL(self->cAlias, *self->tree, TreePictures(), self->lists);
                              for (const auto& window : self->spare)
                                  window->Hide();
                              host::hooks().TI_LGRAFICOFROMDICT(false, self->dialog.get());
                              if (!lNonModal) self->tree->SetFocus();
                          },
                      .lModal = !lNonModal});
}

bool ARBOLDELISTADOS(bool lNonModal, const std::string& cDbf, const std::string& cOption,
                     const std::string& cTitle, bool /*lEndObjects*/, bool lCheckOpen) {
    // The help topic is chosen by the table name, compared in capitals.
    const int nHelpId = rt::upper(cDbf) == "LISTADOS" ? 990909090 : 700022223;
    int nPos = 0;
    // A failed menu check opens nothing. Every path returns true.
    if (!LCHKMENU(cOption, nPos)) return true;
    // The previously selected area is reselected whenever this function closes the catalogue.
    const int previous = db::workspace().currentNumber();
    if (!tables::LNETUSE(foundation::CPATHSTART() + cDbf, {.cAlias = cDbf})) return true;
    // A catalogue without orders 1 and 2 or the CODIGO tag is closed again; CatalogueReady has
    // already shown a stop box.
    if (!CatalogueReady(cDbf, cDbf)) {
        db::workspace().close(db::workspace().numberOf(cDbf));
        db::workspace().select(previous);
        return true;
    }
    // The option stays checked until ENDBRWLISTADOS unchecks it when the dialog closes.
    CheckOption(nPos, true);
    BRWLISTADOS(cDbf, nPos, lNonModal, cTitle, nHelpId, lCheckOpen);
    if (!lNonModal) {
        db::workspace().close(db::workspace().numberOf(cDbf));
        db::workspace().select(previous);
    }
    return true;
}

}  // namespace kx::menus
