/*
 * Edits one user's allow or deny rights over a report catalogue table. USRLISTADOS opens the
 * catalogue exclusively from the start folder. MAPLISTADOS builds the tree through LS_OGETMENUTREE
 * and runs the rights dialog with four buttons, and LS_SETACCESS applies a right to every node or
 * to the selected one through LS_CHGBMP. The tree has three levels: NIVEL1 groups, NIVEL2
 * subgroups and report titles. Levels are opened and closed as the rows, walked in order 1, change
 * group.
 */
#include "menus/listing_rights_editor.h"

#include "foundation/settings.h"
#include "menus/row_condition.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/foundation_calls.h"
#include "tables/views.h"

namespace kx::menus {
namespace {

using namespace rt::literals;
using rt::Value;

constexpr int kDialog = 20047;

// Groups are compared by their NormalCode form, while the shown text is the field with trailing
// spaces trimmed.
std::string levelKey(db::WorkArea& area, std::string_view cField) {
    return NormalCode(FieldText(area, cField));
}

std::string shown(db::WorkArea& area, std::string_view cField) {
    return std::string(rt::rtrim(FieldText(area, cField)));
}

}  // namespace

bool LS_OGETMENUTREE(RightsEditor& editor, std::string_view cAlias, std::string_view cUserCode) {
    editor.cAlias = std::string(cAlias);
    editor.aRights = AFILLACCESO(cAlias, cUserCode);
    db::WorkArea& area = *db::workspace().area(cAlias);
    db::setOrder(area, Value::integer(1));
    db::goTop(area);
    if (area.eof()) {
        tables::showStop("No existen listados.", " Atención"_cp);
        return false;
    }
    editor.aBitmaps = {RightsPicture("BmpEnable"), RightsPicture("BmpDisable")};
    editor.oTree = kit::TreeBegin(editor.hBranchOpen, editor.hBranchClosed);
    // Counts the TreeBegin levels now open, the root being 1. closeTo ends levels down to the
    // given depth; from depth 3, closeTo(1) ends two.
    int depth = 1;
    auto closeTo = [&depth](int nDepth) {
        for (; depth > nDepth; --depth)
            kit::TREEEND();
    };
    std::string lastGroup, lastSubgroup;
    bool first = true;
    for (; !area.eof(); db::skip(area)) {
        if (!ConditionShows(area, "VISIBLE", "CODIGO")) continue;
        const std::string group = levelKey(area, "NIVEL1");
        const std::string subgroup = levelKey(area, "NIVEL2");
        // first forces a group node for the first shown row even when its group code equals the
        // empty starting lastGroup.
        if (first || group != lastGroup) {
            closeTo(1);
            editor.AddNode(shown(area, "NIVEL1"), 1, "");
            kit::TreeBegin(editor.hBranchOpen, editor.hBranchClosed);
            depth = 2;
            lastGroup = group;
            // Clearing the subgroup makes the next check open a subgroup under the new group. A
            // row whose NIVEL2 code is empty gets no subgroup node, and its report sits directly
            // under the group.
            lastSubgroup.clear();
            first = false;
        }
        if (subgroup != lastSubgroup) {
            closeTo(2);
            editor.AddNode(shown(area, "NIVEL2"), 2, "");
            kit::TreeBegin(editor.hBranchOpen, editor.hBranchClosed);
            depth = 3;
            lastSubgroup = subgroup;
        }
        const std::string code(rt::alltrim(FieldText(area, "CODIGO")));
        const ReportRight* right = FindRight(editor.aRights, code);
        // Only access "2" shows the allow picture; any other access, or no right at all, shows
        // deny.
        editor.AddNode(shown(area, "TITULO"), 3, code,
                       editor.aBitmaps[right && right->cAccess == "2" ? 0 : 1]);
    }
    // Ends every level still open, the root opened above included.
    closeTo(0);
    db::goTop(area);
    return true;
}

void LS_CHGBMP(RightsEditor& editor, kit::TTreeItem& oNode, std::shared_ptr<kit::Image> hBitmap,
               const std::string& cAccess) {
    if (ReportRight* right = editor.RightOf(oNode))
        editor.SetRight(oNode, *right, cAccess, std::move(hBitmap));
}

bool LS_SETACCESS(RightsEditor& editor, int nScope, const std::string& cAccess) {
    // "2" takes picture 0 and any other access picture 1; at throws when aBitmaps is shorter.
    const auto picture = editor.aBitmaps.at(cAccess == "2" ? 0 : 1);
    kit::TWBrowse& list = *editor.oList;
    if (nScope == 1) {
        // Every node is tried, and only those for which RightOf finds a right change.
        for (kit::TTreeItem* node : editor.aNodes)
            LS_CHGBMP(editor, *node, picture, cAccess);
        list.Refresh();
    } else if (nScope == 2) {
        // Scope 2 acts on the selected node, if there is one; any other scope only sets the focus.
        if (kit::TTreeItem* node = list.GetTreeItem()) LS_CHGBMP(editor, *node, picture, cAccess);
        list.DrawSelect();
    }
    list.SetFocus();
    return true;
}

bool MAPLISTADOS(kit::TWindow* oUsersList, std::string_view cAlias, std::string_view cUserAlias,
                 const std::string& cTitle) {
    RightsEditor editor;
    const std::string user = UserCodeOf(cUserAlias);
    if (!LS_OGETMENUTREE(editor, cAlias, user)) return false;
    // Builds a button action bound to one scope and access. 400 and 401 allow or deny every
    // report, and 402 and 403 the selected one. The actions hold the editor by reference, so they
    // only stay valid during this call.
    auto scope = [&editor](int nScope, const char* cAccess) {
        return [&editor, nScope, cAccess] { LS_SETACCESS(editor, nScope, cAccess); };
    };
    RunRightsDialog(
        editor,
        {.nResource = kDialog,
         .cCaption = cTitle,
         .cHeader = "Arbol desglose de listados",
         .cLabel = cTitle,
         .aButtons = {{400, scope(1, "2")}, {401, scope(1, "0")}, {402, scope(2, "2")}, {403, scope(2, "0")}},
         .bSave = [&] { TellLeftReports(LS_FILLACCESO(cAlias, user, editor.aRights)); }},
        oUsersList);
    return true;
}

bool USRLISTADOS(kit::TWindow* oUsersList, std::string_view cUserAlias, const std::string& cDbf,
                 const std::string& cTitle) {
    // Returns false for a user whose rights may not be edited, or a view that does not open.
    // Otherwise returns true, even when the catalogue is not ready.
    if (!MayEditRightsOf(UserCodeOf(cUserAlias))) return false;
    const int previous = db::workspace().currentNumber();
    std::string alias;
    tables::VIEWBEGIN();
    tables::VIEWADD(cDbf, &alias, {cDbf}, {.cMode = "EXCLUSIVE", .cPath = foundation::CPATHSTART()});
    const int nView = tables::NOPENVIEW();
    if (!nView) return false;
    if (CatalogueReady(alias, cDbf)) {
        // LS_OGETMENUTREE sets order 1 again before walking the table.
        db::setOrder(*db::workspace().area(alias), Value::integer(1));
        MAPLISTADOS(oUsersList, alias, cUserAlias, cTitle);
    }
    tables::RESTOREVIEW(nView);
    // The caller's work area comes back after the view is closed.
    db::workspace().select(previous);
    return true;
}

}  // namespace kx::menus
