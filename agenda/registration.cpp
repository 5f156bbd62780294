/*
 * Fills the library's function registry. Each group defines names whose lambdas convert the run
 * time's arguments and call the native function, and registerFunctions runs the four groups in
 * order, the planner's last. Windows cross as numeric handles, and listOf and windowAs resolve
 * them through dynamic_cast, so a handle of the wrong class becomes nullptr. A missing window is
 * handled in one of three ways: defineOnList skips the call, some lambdas pass the nullptr on, and
 * the label and code-search functions that need the window return a.fail().
 */
#include "agenda/registration.h"

#include "agenda/agenda_tables.h"
#include "agenda/agenda_window.h"
#include "agenda/card_dialog.h"
#include "agenda/code_search.h"
#include "agenda/field_lookup.h"
#include "agenda/imports.h"
#include "agenda/label_formats.h"
#include "agenda/label_printing.h"
#include "agenda/labels_dialog.h"
#include "agenda/listing_range.h"
#include "agenda/locate_dialog.h"
#include "agenda/planner_registration.h"
#include "agenda/selection.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"

namespace kx::agenda {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// A list passed by its window handle; nullptr for anything else.
kit::TWBrowse* listOf(const Value& oBrw) {
    if (!oBrw.isNumber()) return nullptr;
    // Non-numbers are refused before the lookup; a window that is not a TWBrowse gives nullptr.
    return dynamic_cast<kit::TWBrowse*>(kit::WindowFromHandle(kit::Handle(oBrw.asInteger())));
}

// A function over the list of its first argument, doing nothing without one.
void defineOnList(const char* cName, void (*action)(kit::TWBrowse&, Arguments&)) {
    // The action pointer is captured by value; the lambda returns nothing whatever the action
    // does.
    define(cName, [action](Arguments& a) {
        if (kit::TWBrowse* oBrw = listOf(a[0])) action(*oBrw, a);
    });
}

void addAgendaList() {
    // The second argument is handed over as a raw Value, unconverted.
    define("AGENDA", [](Arguments& a) { AGENDA(a.logical(0, false), a[1], a.logical(2, false)); });
    define("CREAAGENDA", [](Arguments&) { CREAAGENDA(); });
    define("NTXAGENDA", [](Arguments&) { NTXAGENDA(); });
    define("BRWAGENDA", [](Arguments& a) {
        BRWAGENDA(int(a.integer(0, 0)), a.logical(1, false), a.logical(2, false), int(a.integer(3, 0)));
    });
    define("LCLSWNDAGENDA", [](Arguments& a) {
        kit::TWBrowse* oBrw = listOf(a[0]);
        // Without a list the result is false; the menu positions default to 0.
        return oBrw ? LCLSWNDAGENDA(*oBrw, int(a.integer(1, 0)), int(a.integer(2, 0))) : false;
    });
    defineOnList("ADDFICHA", [](kit::TWBrowse& b, Arguments& a) { ADDFICHA(b, a.logical(1, false)); });
    defineOnList("MODFICHA", [](kit::TWBrowse& b, Arguments& a) { MODFICHA(b, a.logical(1, false)); });
    defineOnList("ZOOFICHA", [](kit::TWBrowse& b, Arguments& a) { ZOOFICHA(b, a.logical(1, false)); });
    defineOnList("DELFICHA", [](kit::TWBrowse& b, Arguments&) { DELFICHA(b); });
    defineOnList("FINFICHA", [](kit::TWBrowse& b, Arguments&) { FINFICHA(b); });
    define("SEEFICHA", [](Arguments& a) {
        kit::TWBrowse* oBrw = listOf(a[0]);
        // The order defaults to 1 and the text to empty.
        return oBrw ? SEEFICHA(*oBrw, int(a.integer(1, 1)), std::string(a.text(2, ""))) : false;
    });
    defineOnList("IMPFICHA", [](kit::TWBrowse& b, Arguments& a) { IMPFICHA(b, int(a.integer(1, 0))); });
    define("INIAGENDA", [](Arguments& a) { return INIAGENDA(int(a.integer(0, 0))); });
    define("MAKERETURN", [](Arguments& a) {
        std::vector<Value> range;
        // A non-array first argument gives an empty range; otherwise its items are copied one by
        // one, and the order defaults to 1.
        if (a[0].isArray())
            for (const Value& v : a[0].array().items())
                range.push_back(v);
        return MAKERETURN(range, int(a.integer(1, 1)));
    });
    // The default message here is "Clave Duplicada", with a capital D, unlike LEXISTEP's "Clave
    // duplicada".
    define("LEXISTE", [](Arguments& a) { return LEXISTE(a[0], std::string(a.text(1, "Clave Duplicada"))); });
    define("UCAMPO", [](Arguments& a) { return UCAMPO(a.text(0, "")); });
    define("LEXISTES", [](Arguments& a) { return LEXISTES(std::string(a.text(0, ""))); });
    // The third logical defaults to true, unlike the others, which default to false.
    define("CHELPMSG",
           [](Arguments& a) { return CHELPMSG(a.text(0, ""), a.logical(1, false), a.logical(2, true)); });
}

// A window of the wanted class passed by its handle; nullptr for anything else.
template <class Window>
Window* windowAs(const Value& hWnd) {
    // A non-number, or a window of another class, gives nullptr.
    return hWnd.isNumber() ? dynamic_cast<Window*>(kit::WindowFromHandle(kit::Handle(hWnd.asInteger())))
                           : nullptr;
}

// The labels, their formats and selection, the imports and the code search: windows cross by their handles;
// a function missing a window it needs raises the argument error.
void addLabels() {
    define("ETAGENDA", [](Arguments& a) {
        kit::TWBrowse* oBrw = listOf(a[0]);
        // Only the list is required; the second window may be nullptr and is passed on as it is.
        return oBrw ? Value::logical(ETAGENDA(*oBrw, windowAs<kit::TWindow>(a[1]))) : a.fail();
    });
    define("FORMATOS", [](Arguments& a) {
        std::vector<kit::TGet*> aGets;
        // Each unresolved handle becomes a nullptr entry, so aGets keeps the array's positions; a
        // non-array gives an empty vector.
        if (a[1].isArray())
            for (const Value& hGet : a[1].array().items())
                aGets.push_back(windowAs<kit::TGet>(hGet));
        return FORMATOS(windowAs<kit::TDialog>(a[0]), aGets);
    });
    // The list may be nullptr here, and INSMODFMT receives it unchecked.
    define("INSMODFMT", [](Arguments& a) { return INSMODFMT(listOf(a[0]), a.logical(1, false)); });
    define("LABELPRINT", [](Arguments& a) {
        // The dialog and the list may both be nullptr; the first argument defaults to 0.
        return LABELPRINT(int(a.integer(0, 0)), windowAs<kit::TDialog>(a[1]), listOf(a[2]));
    });
    define("LABELFILTER", [](Arguments& a) { return LABELFILTER(windowAs<kit::TDialog>(a[0])); });
    define("LFILTRO", [](Arguments& a) {
        kit::TWBrowse* oBrw = listOf(a[0]);
        return oBrw ? Value::logical(LFILTRO(*oBrw)) : a.fail();
    });
    defineOnList("IMPORTSUBCTA", [](kit::TWBrowse& b, Arguments&) { IMPORTSUBCTA(b); });
}

// The key hooks take the key flags second, which they do not use.
void addCodeSearch() {
    define("LSCPUSH", [](Arguments& a) {
        // Argument 0 is the key code and argument 1, the key flags, is skipped; the get is
        // argument 2 and the dialog argument 3.
        auto* oGet = windowAs<kit::TGet>(a[2]);
        auto* oDlg = windowAs<kit::TDialog>(a[3]);
        if (!oGet || !oDlg) return a.fail();
        return Value::logical(LSCPUSH(unsigned(a.integer(0, 0)), *oGet, *oDlg, std::string(a.text(4, "")),
                                      a.logical(5, false), a.logical(6, false)));
    });
    define("UDBLFSUBCTA", [](Arguments& a) {
        return UDBLFSUBCTA(windowAs<kit::TWindow>(a[0]), std::string(a.text(1, "")), listOf(a[2]),
                           a.logical(3, false));
    });
    define("LKEYPUSHSUB", [](Arguments& a) {
        auto* oGet = windowAs<kit::TGet>(a[2]);
        kit::TWBrowse* oBrw = listOf(a[3]);
        // The say comes from argument 8. Arguments 4 and 5 default to 12 and 30, and argument 9
        // defaults to 1.
        auto* oSay = windowAs<kit::TSay>(a[8]);
        if (!oGet || !oBrw || !oSay) return a.fail();
        return Value::logical(LKEYPUSHSUB(unsigned(a.integer(0, 0)), *oGet, *oBrw, int(a.integer(4, 12)),
                                          int(a.integer(5, 30)), std::string(a.text(6, "")),
                                          std::string(a.text(7, "")), *oSay, int(a.integer(9, 1)),
                                          std::string(a.text(10, ""))));
    });
    define("CHGGETSUB", [](Arguments& a) {
        auto* oGet = windowAs<kit::TGet>(a[1]);
        auto* oSay = windowAs<kit::TSay>(a[2]);
        kit::TWBrowse* oBrw = listOf(a[3]);
        if (!oGet || !oSay || !oBrw) return a.fail();
        // The first argument defaults to 1, and the function returns an empty Value.
        CHGGETSUB(int(a.integer(0, 1)), *oGet, *oSay, *oBrw, std::string(a.text(4, "")),
                  int(a.integer(5, 12)), int(a.integer(6, 30)));
        return Value();
    });
}

}  // namespace

// Each window of the library adds its own functions; a new one adds one line here.
void registerFunctions() {
    // The planner's group comes last, after the list, label and code-search groups.
    addAgendaList();
    addLabels();
    addCodeSearch();
    addPlanner();
}

}  // namespace kx::agenda
