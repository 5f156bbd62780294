#include "agenda/registration.h"

#include "agenda/agenda_tables.h"
#include "agenda/agenda_window.h"
#include "agenda/card_dialog.h"
#include "agenda/field_lookup.h"
#include "agenda/listing_range.h"
#include "agenda/locate_dialog.h"
#include "agenda/planner_registration.h"
#include "platform/kit/controls/wbrowse.h"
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
    return dynamic_cast<kit::TWBrowse*>(kit::WindowFromHandle(kit::Handle(oBrw.asInteger())));
}

// A function over the list of its first argument, doing nothing without one.
void defineOnList(const char* cName, void (*action)(kit::TWBrowse&, Arguments&)) {
    define(cName, [action](Arguments& a) {
        if (kit::TWBrowse* oBrw = listOf(a[0])) action(*oBrw, a);
    });
}

void addAgendaList() {
    define("AGENDA", [](Arguments& a) { AGENDA(a.logical(0, false), a[1], a.logical(2, false)); });
    define("CREAAGENDA", [](Arguments&) { CREAAGENDA(); });
    define("NTXAGENDA", [](Arguments&) { NTXAGENDA(); });
    define("BRWAGENDA", [](Arguments& a) {
        BRWAGENDA(int(a.integer(0, 0)), a.logical(1, false), a.logical(2, false), int(a.integer(3, 0)));
    });
    define("LCLSWNDAGENDA", [](Arguments& a) {
        kit::TWBrowse* oBrw = listOf(a[0]);
        return oBrw ? LCLSWNDAGENDA(*oBrw, int(a.integer(1, 0)), int(a.integer(2, 0))) : false;
    });
    defineOnList("ADDFICHA", [](kit::TWBrowse& b, Arguments& a) { ADDFICHA(b, a.logical(1, false)); });
    defineOnList("MODFICHA", [](kit::TWBrowse& b, Arguments& a) { MODFICHA(b, a.logical(1, false)); });
    defineOnList("ZOOFICHA", [](kit::TWBrowse& b, Arguments& a) { ZOOFICHA(b, a.logical(1, false)); });
    defineOnList("DELFICHA", [](kit::TWBrowse& b, Arguments&) { DELFICHA(b); });
    defineOnList("FINFICHA", [](kit::TWBrowse& b, Arguments&) { FINFICHA(b); });
    define("SEEFICHA", [](Arguments& a) {
        kit::TWBrowse* oBrw = listOf(a[0]);
        return oBrw ? SEEFICHA(*oBrw, int(a.integer(1, 1)), std::string(a.text(2, ""))) : false;
    });
    defineOnList("IMPFICHA", [](kit::TWBrowse& b, Arguments& a) { IMPFICHA(b, int(a.integer(1, 0))); });
    define("INIAGENDA", [](Arguments& a) { return INIAGENDA(int(a.integer(0, 0))); });
    define("MAKERETURN", [](Arguments& a) {
        std::vector<Value> range;
        if (a[0].isArray())
            for (const Value& v : a[0].array().items())
                range.push_back(v);
        return MAKERETURN(range, int(a.integer(1, 1)));
    });
    define("LEXISTE", [](Arguments& a) { return LEXISTE(a[0], std::string(a.text(1, "Clave Duplicada"))); });
    define("UCAMPO", [](Arguments& a) { return UCAMPO(a.text(0, "")); });
    define("LEXISTES", [](Arguments& a) { return LEXISTES(std::string(a.text(0, ""))); });
    define("CHELPMSG",
           [](Arguments& a) { return CHELPMSG(a.text(0, ""), a.logical(1, false), a.logical(2, true)); });
}

}  // namespace

// Each window of the library adds its own functions; a new one adds one line here.
void registerFunctions() {
    addAgendaList();
    addPlanner();
}

}  // namespace kx::agenda
