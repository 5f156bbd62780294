/*
 * Builds the report dictionary's access tree for one user and edits it. USRINFORMES opens the
 * three dictionary tables exclusively as a view. MAPINFORME builds the tree with TI_OGETMENUTREE
 * and runs the rights dialog with nine buttons. Each button calls TI_SETACCESS, which changes
 * rights through TI_CHGBMP, TI_CHGBMP2 or the editor directly. The RightsEditor holds the rights
 * list, the nodes with their levels and the three pictures, and every change goes through its
 * SetRight. The save callback writes the list back, and USRINFORMES restores the caller's work
 * area after closing the view.
 */
#include "menus/informe_rights_editor.h"

#include "foundation/settings.h"
#include "host/hooks.h"
#include "menus/dictionary_rights.h"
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

// Resource of the rights dialog; the three levels below are the node levels given to AddNode and
// compared against lists.aLevels.
constexpr int kDialog = 20046;
constexpr int kCategory = 1;
constexpr int kSubcategory = 2;
constexpr int kReport = 3;

// Access "2" maps to picture 0 (enable), "1" to 1 (read only), and anything else, "0" or empty
// included, to 2 (disable). This order must match aBitmaps as filled in TI_OGETMENUTREE.
std::size_t pictureOf(const std::string& cAccess) {
    return cAccess == "2" ? 0 : cAccess == "1" ? 1 : 2;
}

// The comparison goes through the host's TI_COMPARE hook, so that hook decides how case and
// padding count.
bool same(db::WorkArea& area, std::string_view cField, const std::string& cValue) {
    return host::hooks().TI_COMPARE(Value::string(FieldText(area, cField)), Value::string(cValue));
}

// A report is listed when its condition is the text ".F." too: the editor shows what other editions hide.
bool reportShown(db::WorkArea& informes) {
    return NormalCode(FieldText(informes, "PRODUCTOS")) == ".F." ||
           ConditionShows(informes, "PRODUCTOS", "INFORME");
}

// Only trailing spaces are trimmed from the shown description.
std::string shown(db::WorkArea& area) {
    return std::string(rt::rtrim(FieldText(area, "DESCRIPC")));
}

// Builds a level of children only when its first child comes.
class LazyLevel {
  public:
    // Opens a child level on the first Open and ends it in the destructor only if it was opened. A
    // category or subcategory with no shown children therefore gets no empty level. Declared
    // inside the loops, a subcategory's level ends before its category's.
    explicit LazyLevel(const RightsEditor& editor) : editor_(editor) {}
    void Open() {
        if (!open_) kit::TreeBegin(editor_.hBranchOpen, editor_.hBranchClosed);
        open_ = true;
    }
    ~LazyLevel() {
        if (open_) kit::TREEEND();
    }

  private:
    const RightsEditor& editor_;
    bool open_ = false;
};

}  // namespace

// Starts at the first category reached by seeking "I" and walks categories while INFDOC is "I".
// For each shown category it adds the reports with empty SUBCAT first, then each shown subcategory
// with its own reports, all in the orders set here.
bool TI_OGETMENUTREE(RightsEditor& editor, const Dictionary& dictionary) {
    db::WorkArea& categor = *db::workspace().area(dictionary.cCategor);
    db::WorkArea& subcat = *db::workspace().area(dictionary.cSubCat);
    db::WorkArea& informes = *db::workspace().area(dictionary.cInformes);
    db::setOrder(categor, Value::integer(3));
    db::setOrder(subcat, Value::integer(2));
    db::setOrder(informes, Value::integer(5));
    db::seek(categor, Value::string("I"), true);
    editor.cAlias = dictionary.cInformes;
    editor.aRights = AFILLACCESO(dictionary.cInformes);
    auto isReportKind = [&categor] {
        return !categor.eof() && NormalCode(FieldText(categor, "INFDOC")) == "I";
    };
    // When the first category reached is not of kind "I", or the table is at its end, no tree is
    // started and false comes back.
    if (!isReportKind()) {
        tables::showStop("No existen categorías."_cp, " Atención"_cp);
        return false;
    }
    // This order is the one pictureOf indexes.
    editor.aBitmaps = {RightsPicture("BmpEnable"), RightsPicture("BmpReadOnly"), RightsPicture("BmpDisable")};
    auto addReport = [&](LazyLevel& level) {
        if (!reportShown(informes)) return;
        level.Open();
        const std::string code(rt::alltrim(FieldText(informes, "INFORME")));
        // A report with no entry in the rights list is shown with access "0", the disable picture.
        const ReportRight* right = FindRight(editor.aRights, code);
        editor.AddNode(shown(informes), kReport, code,
                       editor.aBitmaps[pictureOf(right ? right->cAccess : "0")]);
    };
    // The root level opens here and ends at the final TREEEND; category nodes go straight into it.
    editor.oTree = kit::TreeBegin(editor.hBranchOpen, editor.hBranchClosed);
    for (; isReportKind(); db::skip(categor)) {
        if (!ConditionShows(categor, "PRODUCTOS", "CATEGORIA")) continue;
        const std::string category = FieldText(categor, "CATEGORIA");
        editor.AddNode(shown(categor), kCategory, category);
        LazyLevel children(editor);
        // Its reports without subcategory come first in order 5.
        db::seek(informes, Value::string(rt::upper(category)), false);
        // The walk stops at the first record that leaves the category or has a non-empty SUBCAT.
        for (; !informes.eof() && same(informes, "CATEGORIA", category) &&
               rt::alltrim(FieldText(informes, "SUBCAT")).empty();
             db::skip(informes))
            addReport(children);
        db::seek(subcat, Value::string(rt::upper(category)), false);
        for (; !subcat.eof() && same(subcat, "CATEGORIA", category); db::skip(subcat)) {
            if (!ConditionShows(subcat, "PRODUCTOS", "SUBCAT")) continue;
            const std::string sub = FieldText(subcat, "SUBCAT");
            // The subcategory node goes into the category's child level, which opens here if no
            // direct report already opened it.
            children.Open();
            // The key joins category and subcategory as stored, the same join TI_CHGBMP2 compares
            // at depth 4.
            editor.AddNode(shown(subcat), kSubcategory, category + sub);
            LazyLevel reports(editor);
            db::seek(informes, Value::string(rt::upper(category + sub)), false);
            for (; !informes.eof() && same(informes, "CATEGORIA", category) && same(informes, "SUBCAT", sub);
                 db::skip(informes))
                addReport(reports);
        }
    }
    kit::TREEEND();
    db::goTop(informes);
    return true;
}

void TI_CHGBMP(RightsEditor& editor, std::size_t nNode, std::shared_ptr<kit::Image> hBitmap,
               const std::string& cAccess) {
    // at throws for an index past the level list. Only report nodes change, and only when the
    // editor finds a right for them.
    if (editor.lists.aLevels.at(nNode) != kReport) return;
    kit::TTreeItem& node = *editor.aNodes[nNode];
    if (ReportRight* right = editor.RightOf(node)) editor.SetRight(node, *right, cAccess, std::move(hBitmap));
}

void TI_CHGBMP2(RightsEditor& editor, std::size_t nNode, std::shared_ptr<kit::Image> hBitmap,
                const std::string& cAccess, const std::string& cKey, int nDepth) {
    if (editor.lists.aLevels.at(nNode) != kReport) return;
    kit::TTreeItem& node = *editor.aNodes[nNode];
    ReportRight* right = editor.RightOf(node);
    if (!right) return;
    // Depth 3 compares the category alone; any other depth compares category plus subcategory,
    // both sides through NormalCode. For example, cKey "VEN" at depth 3 matches every report of
    // category VEN, with or without a subcategory.
    const std::string key = nDepth == 3 ? right->cCategory : right->cCategory + right->cSubcat;
    if (NormalCode(key) == NormalCode(cKey)) editor.SetRight(node, *right, cAccess, std::move(hBitmap));
}

// Always returns true. Level 0, meaning no selected node with a level, changes nothing.
bool TI_SETACCESS(RightsEditor& editor, int nScope, const std::string& cAccess) {
    kit::TWBrowse& list = *editor.oList;
    kit::TTreeItem* selected = list.GetTreeItem();
    const int level = editor.LevelOf(selected);
    if (!level) return true;
    const auto picture = editor.aBitmaps.at(pictureOf(cAccess));
    const std::size_t nodes = editor.aNodes.size();
    if (nScope == 1) {
        for (std::size_t n = 0; n < nodes; ++n)
            TI_CHGBMP(editor, n, picture, cAccess);
        list.Refresh();
    } else if (nScope == 2) {
        // For a category or subcategory node, the key is its Cargo text. Its depth is 3 for a
        // category and 4 for a subcategory.
        std::string key = selected->Cargo.isString() ? selected->Cargo.string() : std::string();
        int depth = level == kCategory ? 3 : 4;
        // A selected report widens to its own group. With a subcategory, the key is its category
        // plus subcategory at depth 4; without one, it is its category at depth 3. Reports beside
        // it therefore change with it.
        if (level == kReport) {
            const ReportRight* right = editor.RightOf(*selected);
            if (!right) return true;
            const bool inSubcategory = !rt::alltrim(right->cSubcat).empty();
            key = inSubcategory ? right->cCategory + right->cSubcat : right->cCategory;
            depth = inSubcategory ? 4 : 3;
        }
        for (std::size_t n = 0; n < nodes; ++n)
            TI_CHGBMP2(editor, n, picture, cAccess, key, depth);
        list.Refresh();
    } else if (nScope == 3 && level == kReport) {
        if (ReportRight* right = editor.RightOf(*selected))
            editor.SetRight(*selected, *right, cAccess, picture);
        // Only the selected row is redrawn; the wider scopes refresh the whole list.
        list.DrawSelect();
    }
    list.SetFocus();
    return true;
}

bool MAPINFORME(kit::TWindow* oUsersList, const Dictionary& dictionary) {
    RightsEditor editor;
    if (!TI_OGETMENUTREE(editor, dictionary)) return false;
    // Nine buttons, ids 400 to 408: scopes 1, 2 and 3 in turn, each with access "2", "1" and "0".
    // For example, 404 is scope 2 with access "1".
    std::vector<std::pair<int, std::function<void()>>> buttons;
    int id = 400;
    for (int scope : {1, 2, 3})
        for (const char* access : {"2", "1", "0"})
            buttons.emplace_back(id++, [&editor, scope, access] { TI_SETACCESS(editor, scope, access); });
    RunRightsDialog(editor,
                    {.nResource = kDialog,
                     .cCaption = "",
                     .cHeader = "Arbol desglose de listados e informes",
                     .cLabel = "Listados e informes",
                     .aButtons = std::move(buttons),
                     .bSave = [&] { TellLeftReports(TI_FILLACCESO(dictionary.cInformes, editor.aRights)); }},
                    oUsersList);
    return true;
}

bool USRINFORMES(kit::TWindow* oUsersList, std::string_view cUserAlias) {
    const std::string user = UserCodeOf(cUserAlias);
    if (!MayEditRightsOf(user)) return false;
    // The edited user is recorded in shared state before the tree and rights list are built.
    EditedInformesUser() = user;
    // Saved so the caller's selected work area can be restored after RESTOREVIEW.
    const int previous = db::workspace().currentNumber();
    Dictionary dictionary;
    const std::string folder = foundation::CPATHINFORME();
    tables::VIEWBEGIN();
    tables::VIEWADD("Informes", &dictionary.cInformes, {"Informe"}, {.cMode = "EXCLUSIVE", .cPath = folder});
    tables::VIEWADD("Categor", &dictionary.cCategor, {"Categor"}, {.cMode = "EXCLUSIVE", .cPath = folder});
    tables::VIEWADD("SubCat", &dictionary.cSubCat, {"SubCat"}, {.cMode = "EXCLUSIVE", .cPath = folder});
    const int nView = tables::NOPENVIEW();
    if (!nView) return false;
    db::WorkArea& informes = *db::workspace().area(dictionary.cInformes);
    // A zero position means a field is absent; both ACCESO1 and ACCESO2 must exist for the editor
    // to open.
    if (db::fieldPos(informes, "ACCESO1") && db::fieldPos(informes, "ACCESO2")) {
        MAPINFORME(oUsersList, dictionary);
    } else {
        tables::showStop("El diccionario de informes no tiene los campos de permisos ACCESO1 y ACCESO2."_cp,
                         "Atención"_cp);
    }
    tables::RESTOREVIEW(nView);
    db::workspace().select(previous);
    // True even when the rights fields were missing; false only for a user whose rights may not be
    // edited or a view that did not open.
    return true;
}

}  // namespace kx::menus
