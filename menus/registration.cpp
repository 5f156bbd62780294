/*
 * Registers the menus library's functions with the run time by name. Each is a lambda that reads
 * its arguments by position from Arguments, converts them to the C++ types the library takes, and
 * turns the result back into a Value. Results meant for by-reference arguments are written back
 * with giveBack; windows and image lists cross as numeric handles, menus as objects.
 * registerFunctions is the one entry that adds every group.
 */
#include "menus/registration.h"

#include <algorithm>

#include "menus/builtin_menus.h"
#include "menus/dictionary_rights.h"
#include "menus/dt_report.h"
#include "menus/help_items.h"
#include "menus/informe_rights_editor.h"
#include "menus/listing_rights_editor.h"
#include "menus/menu_objects.h"
#include "menus/menu_table.h"
#include "menus/option_registry.h"
#include "menus/printer_warning.h"
#include "menus/report_rights.h"
#include "menus/report_tree.h"
#include "menus/shell_items.h"
#include "platform/db/engine.h"
#include "platform/db/work_area.h"
#include "platform/kit/controls/browse_tree.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/image_list.h"
#include "platform/kit/messages.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "ui/tree_view.h"

namespace kx::menus {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// Arguments by position: 0 window menu, 1 help menu, 2 extra, 3 menu table name, 4 access set,
// default 1.
MenuRequest requestOf(Arguments& a) {
    return {.lWindowMenu = a.logical(0, false),
            .lHelpMenu = a.logical(1, false),
            .aExtra = a[2],
            .cMenuDbf = a.optionalText(3),
            .nAccessSet = int(a.integer(4, 1))};
}

// A window passed by name: its handle, or an object that answers END.
std::function<void()> endingOf(const Value& oWnd) {
    if (oWnd.isNumber())
        return [handle = kit::Handle(oWnd.asInteger())] {
            if (kit::TWindow* window = kit::WindowFromHandle(handle)) window->SendMsg(kit::WM_CLOSE);
        };
    if (oWnd.isObject()) return [window = oWnd]() mutable { rt::send(window, "END"); };
    // Any other value gives an empty function, so LCHKMENU refuses an open option without ending
    // it.
    return {};
}

void addMenus() {
    define("OMENUINIT", [](Arguments& a) { return MenuObject(OMENUINIT(requestOf(a))); });
    define("RELOADMENU", [](Arguments& a) { return MenuObject(RELOADMENU(requestOf(a))); });
    define("OMAKEMENU", [](Arguments& a) { return MenuObject(OMAKEMENU(requestOf(a))); });
    define("OGETMENU", [](Arguments&) { return MenuObject(OGETMENU()); });
    define("AGETMENU", [](Arguments&) { return AGETMENU(); });
    define("AMNUNAMES", [](Arguments&) { return AMNUNAMES(); });
    define("AMNUREADO", [](Arguments&) { return AMNUREADO(); });
    define("KX_NACCESO", [](Arguments& a) {
        // A non-number argument only reads the stored set.
        return KX_NACCESO(a[0].isNumber() ? std::optional<int>(int(a[0].asInteger())) : std::nullopt);
    });
    define("LCHKMENU", [](Arguments& a) {
        int nPos = 0;
        const bool allowed = LCHKMENU(a.text(0, ""), nPos, endingOf(a[2]));
        // nPos goes back into the second argument, passed by reference; the third argument names
        // the window to end.
        a.giveBack(1, Value::integer(nPos));
        return allowed;
    });
    define("CACCESOMENU", [](Arguments& a) { return CACCESOMENU(a.text(0, "")); });
    define("LFREEMENU", [](Arguments&) { return LFREEMENU(); });
    define("DOCADICNAME", [](Arguments& a) { return DOCADICNAME(a.optionalText(0)); });
    define("DOCADICIONAL", [](Arguments&) { DOCADICIONAL(); });
    define("CENTRODESOLUCIONES", [](Arguments&) { CENTRODESOLUCIONES(); });
    define("DONAVIGATE", [](Arguments& a) { DONAVIGATE(int(a.integer(0, 1)), a.logical(1, false)); });
    define("CTRAMIK", [](Arguments&) { return CTRAMIK(); });
    // The owner window and the show state have no use here.
    define("SHELLEXE16", [](Arguments& a) {
        return SHELLEXE16(a.text(1, ""), a.text(2, ""), a.text(3, ""), a.text(4, ""));
    });
    define("FINDEXECUTABLE", [](Arguments& a) {
        std::string cResult;
        const int code = FINDEXECUTABLE(a.text(0, ""), a.text(1, ""), cResult);
        // The found path goes back through the third argument; the return value is
        // FINDEXECUTABLE's code.
        a.giveBack(2, Value::string(cResult));
        return code;
    });
    // The menu object in the first argument is turned back into a TMenu and passed as a raw
    // pointer.
    define("WLCLOSEALLLISTINGWINDOWS", [](Arguments& a) { WLCLOSEALLLISTINGWINDOWS(MenuOf(a[0]).get()); });
}

void addRights() {
    define("ARBOLDELISTADOS", [](Arguments& a) {
        return ARBOLDELISTADOS(a.logical(0, false), std::string(a.text(1, "Listados")),
                               std::string(a.text(2, "ArbolDeListados")), std::string(a.text(3, "Listados")),
                               a.logical(4, false), a.logical(5, false));
    });
    define("LHAYLISTADOSENPANTALLA", [](Arguments&) { return LHAYLISTADOSENPANTALLA(); });
    define("CACCESOLISTADO", [](Arguments& a) {
        // The query takes an options struct built from arguments 1 to 4; a missing user code
        // becomes an empty string.
        return CACCESOLISTADO(a.text(0), {.cCode = a.optionalText(1),
                                          .lOtherUser = a.logical(2, false),
                                          .lSeek = a.logical(3, false),
                                          .cUserCode = std::string(a.text(4, ""))});
    });
    define("CACCESOINFORME", [](Arguments& a) {
        return CACCESOINFORME(
            a.text(0),
            {.cCode = a.optionalText(1), .lEditedUser = a.logical(2, false), .lSeek = a.logical(3, false)});
    });
}

kit::TWindow* windowOf(const Value& hWnd) {
    return hWnd.isNumber() ? kit::WindowFromHandle(kit::Handle(hWnd.asInteger())) : nullptr;
}

// A rights-tree node by its position in the open editor's lists (1-based), else the selected one.
kit::TTreeItem* nodeOf(RightsEditor& editor, const Value& nNode) {
    // A non-number falls back to the tree's selected item, or nullptr when the editor has no list.
    if (!nNode.isNumber()) return editor.oList ? editor.oList->GetTreeItem() : nullptr;
    const auto n = std::size_t(nNode.asInteger());
    // Example: nNode 2 gives aNodes[1]; 0 or a number past the list gives nullptr, and the callers
    // then do nothing.
    return n >= 1 && n <= editor.aNodes.size() ? editor.aNodes[n - 1] : nullptr;
}

std::size_t indexOf(RightsEditor& editor, const kit::TTreeItem* node) {
    // Returns a 0-based position; a node not in the list gives aNodes.size().
    return std::size_t(std::find(editor.aNodes.begin(), editor.aNodes.end(), node) - editor.aNodes.begin());
}

// The picture a node takes: a resource by name, else the editor's picture of the access.
std::shared_ptr<kit::Image> pictureOf(RightsEditor& editor, const Value& hBitmap,
                                      const std::string& cAccess) {
    if (hBitmap.isString()) return RightsPicture(hBitmap.string());
    // Example with three pictures: "2" takes the first, "1" the second, anything else the last;
    // with two pictures "1" also takes the last.
    const std::size_t n = cAccess == "2"                                 ? 0
                          : cAccess == "1" && editor.aBitmaps.size() > 2 ? 1
                                                                         : editor.aBitmaps.size() - 1;
    // With no pictures the index is never used and nullptr is returned.
    return editor.aBitmaps.empty() ? nullptr : editor.aBitmaps[n];
}

// The elements of an array argument.
std::vector<Value> itemsOf(const Value& aList) {
    if (!aList.isArray()) return {};
    const auto items = aList.array().items();
    return {items.begin(), items.end()};
}

// A catalogue or view passed by name: its alias as text, else the current work area's.
std::string aliasOf(const Value& nView) {
    // Any non-text value, nothing included, means the current work area; with no area selected the
    // alias is empty.
    if (nView.isString()) return nView.string();
    db::WorkArea* area = db::workspace().currentArea();
    return area ? area->alias() : std::string();
}

Value levelArray(const std::vector<int>& levels) {
    Value array = Value::newArray();
    // Each level becomes an integer element, in the same order.
    for (int nLevel : levels)
        array.array().push(Value::integer(nLevel));
    return array;
}

// The report tree's functions: the tree and its image list cross by their handles, the catalogue is the
// view's alias (else the current work area).
void addReportTree() {
    define("BRWLISTADOS", [](Arguments& a) {
        const std::string alias = aliasOf(a[1]);
        // An alias with no open area fails the call before BRWLISTADOS runs; argument 4 is not
        // read.
        if (!db::workspace().area(alias)) return a.fail();
        BRWLISTADOS(alias, int(a.integer(0, 0)), a.logical(2, false), std::string(a.text(3, "Listados")),
                    int(a.integer(5, 0)), a.logical(6, false));
        return Value();
    });
    define("CONSTRUYEARBOL", [](Arguments& a) {
        // The handle must name a window that is a TKXTreeView; anything else fails the call, as
        // does having no current work area.
        auto* oTree = dynamic_cast<ui::TKXTreeView*>(windowOf(a[0]));
        const std::string alias = aliasOf({});
        if (!oTree || !db::workspace().area(alias)) return a.fail();
        std::shared_ptr<kit::TImageList> oImageList =
            a[1].isNumber() ? kit::TImageList::FromHandle(kit::GdiHandle(a[1].asInteger())) : nullptr;
        // Texts and codes come in from arguments 2 and 4; levels start empty and are filled by
        // CONSTRUYEARBOL.
        TreeLists lists{.aTexts = a.texts(2), .aLevels = {}, .aCodes = a.texts(4)};
        CONSTRUYEARBOL(alias, *oTree, oImageList ? oImageList : TreePictures(), lists);
        // The three lists go back into arguments 2, 3 and 4, and the tree handle is returned as
        // given.
        a.giveBack(2, rt::textArray(lists.aTexts));
        a.giveBack(3, levelArray(lists.aLevels));
        a.giveBack(4, rt::textArray(lists.aCodes));
        return a[0];
    });
    define("ENDBRWLISTADOS", [](Arguments& a) {
        return ENDBRWLISTADOS(aliasOf(a[1]), int(a.integer(0, 0)), a.logical(2, false));
    });
    define("DESTRUYEOBJETOS",
           [](Arguments& a) { return DESTRUYEOBJETOS(itemsOf(a[0]), a.logical(1, false)); });
    define("M", [](Arguments& a) { M(a.text(0, ""), a.text(1, "")); });
    define("EXECLISTADO", [](Arguments& a) {
        auto* oTree = dynamic_cast<ui::TKXTreeView*>(windowOf(a[0]));
        const std::string alias = aliasOf({});
        if (!oTree || !db::workspace().area(alias)) return a.fail();
        // Only the codes, from argument 1, are passed; texts and levels stay empty.
        const TreeLists lists{.aTexts = {}, .aLevels = {}, .aCodes = a.texts(1)};
        return Value::logical(EXECLISTADO(alias, *oTree, lists, a.logical(2, false), a.logical(3, false)));
    });
}

// The rights editors' functions act on the editor shown now: their tree, list and pictures arguments stand
// for its own, windows cross by their handles.
void addRightsEditors() {
    define("USRLISTADOS", [](Arguments& a) {
        return USRLISTADOS(windowOf(a[0]), a.text(1, ""), std::string(a.text(2, "Listados")),
                           std::string(a.text(3, "Listados")));
    });
    define("USRINFORMES", [](Arguments& a) { return USRINFORMES(windowOf(a[0]), a.text(1, "")); });
    define("LS_SETACCESS", [](Arguments& a) {
        RightsEditor* editor = OpenRightsEditor();
        // Works only on the open rights editor and answers false without one; only arguments 0 and
        // 3 are read.
        return editor && LS_SETACCESS(*editor, int(a.integer(0, 2)), std::string(a.text(3, "0")));
    });
    define("TI_SETACCESS", [](Arguments& a) {
        RightsEditor* editor = OpenRightsEditor();
        // The same check as LS_SETACCESS, reading arguments 0 and 6 with a default level of 3.
        return editor && TI_SETACCESS(*editor, int(a.integer(0, 3)), std::string(a.text(6, "0")));
    });
    define("LS_CHGBMP", [](Arguments& a) {
        RightsEditor* editor = OpenRightsEditor();
        const std::string access(a.text(2, "0"));
        // Nothing happens without an open editor or when no node is found.
        if (kit::TTreeItem* node = editor ? nodeOf(*editor, a[0]) : nullptr)
            LS_CHGBMP(*editor, *node, pictureOf(*editor, a[1], access), access);
    });
    define("TI_CHGBMP", [](Arguments& a) {
        RightsEditor* editor = OpenRightsEditor();
        const std::string access(a.text(4, "0"));
        if (kit::TTreeItem* node = editor ? nodeOf(*editor, a[0]) : nullptr)
            TI_CHGBMP(*editor, indexOf(*editor, node), pictureOf(*editor, a[1], access), access);
    });
    define("TI_CHGBMP2", [](Arguments& a) {
        RightsEditor* editor = OpenRightsEditor();
        const std::string access(a.text(4, "0"));
        if (kit::TTreeItem* node = editor ? nodeOf(*editor, a[0]) : nullptr)
            TI_CHGBMP2(*editor, indexOf(*editor, node), pictureOf(*editor, a[1], access), access,
                       std::string(a.text(5, "")), int(a.integer(6, 3)));
    });
    define("MAPLISTADOS", [](Arguments& a) {
        const std::string alias = aliasOf(a[1]);
        // A catalogue with no open area fails the call.
        if (!db::workspace().area(alias)) return a.fail();
        return Value::logical(
            MAPLISTADOS(windowOf(a[0]), alias, a.text(2, ""), std::string(a.text(3, "Listados"))));
    });
    // The dictionary's tables as its view opens them, under their own names.
    define("MAPINFORME", [](Arguments& a) {
        const Dictionary dictionary{.cInformes = "Informes", .cCategor = "Categor", .cSubCat = "SubCat"};
        // All three dictionary tables must be open under these aliases, else the call fails.
        for (const std::string& alias : {dictionary.cInformes, dictionary.cCategor, dictionary.cSubCat})
            if (!db::workspace().area(alias)) return a.fail();
        return Value::logical(MAPINFORME(windowOf(a[0]), dictionary));
    });
    define("LS_FILLACCESO", [](Arguments& a) {
        RightsEditor* editor = OpenRightsEditor();
        if (!editor) return false;
        // Uses the editor's alias and rights, with the user code from UserCodeOf on the first
        // argument; LS_FILLACCESO's result goes to TellLeftReports.
        TellLeftReports(LS_FILLACCESO(editor->cAlias, UserCodeOf(a.text(0, "")), editor->aRights));
        return true;
    });
    define("TI_FILLACCESO", [](Arguments&) {
        RightsEditor* editor = OpenRightsEditor();
        if (!editor) return false;
        TellLeftReports(TI_FILLACCESO(editor->cAlias, editor->aRights));
        return true;
    });
}

// TDTREPORT: New with its sixteen arguments by position; the report, or nothing without a device context.
Value newDTReport(Arguments& a) {
    DTReportArgs args{.aTitle = itemsOf(a[0]), .aHeader = itemsOf(a[1]), .aFooter = itemsOf(a[2])};
    // Fonts and pens that the print layer does not give back are dropped, so these lists may be
    // shorter than the arrays passed.
    for (const Value& font : itemsOf(a[3]))
        if (auto oFont = print::FontOf(font)) args.aFonts.push_back(oFont);
    for (const Value& pen : itemsOf(a[4]))
        if (auto oPen = print::PenOf(pen)) args.aPens.push_back(oPen);
    args.lSummary = a.logical(5, false);
    args.cRptFile = a.text(6, "");
    args.cResName = a.text(7, "");
    args.lPrinter = a.logical(8, false);
    args.lScreen = a.logical(9, false);
    args.cFile = a.text(10, "");
    args.oDevice = print::PrinterOf(a[11]);
    args.cName = a.text(12, "");
    args.cTitleAlign = a.text(13, "CENTER");
    args.cHeaderAlign = a.text(14, "LEFT");
    args.cFooterAlign = a.text(15, "LEFT");
    std::shared_ptr<TDTReport> report = TDTReport::New(std::move(args));
    // When no report is made, an empty Value is returned rather than an object.
    return report ? print::ReportObject(report) : Value();
}

}  // namespace

void registerFunctions() {
    // Each group only defines functions; none of them is called here.
    addMenus();
    addRights();
    addRightsEditors();
    addReportTree();
    define("INITPRNMSG", [](Arguments&) { return INITPRNMSG(); });
    define("TDTREPORT", newDTReport);
}

}  // namespace kx::menus
