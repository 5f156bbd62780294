/*
 * Registers the planner's functions by name. Each lambda converts the run time's arguments into
 * native types (integers and logicals with defaults, text, windows recovered from numeric handles)
 * and calls the planner function of the same name. A list crosses as a window handle resolved by
 * planList. When a list-taking function's handle does not resolve, it calls nothing: INSPLANNING
 * and LMODCONP still return true, while SEEPLAN and LBORRAP return false. The grid functions act
 * on the single planningDialog() state.
 */
#include "agenda/planner_registration.h"

#include "agenda/planner_calendar.h"
#include "agenda/planner_dialog.h"
#include "agenda/planner_painting.h"
#include "agenda/planner_tables.h"
#include "agenda/planner_window.h"
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/window.h"
#include "platform/rt/arguments.h"

namespace kx::agenda {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

// A list passed by its window handle; nullptr for anything else.
template <class List>
List* planList(const Value& oBrw) {
    // Anything that is not a number is refused before any lookup, and the dynamic_cast turns a
    // window of another class into nullptr.
    if (!oBrw.isNumber()) return nullptr;
    return dynamic_cast<List*>(kit::WindowFromHandle(kit::Handle(oBrw.asInteger())));
}

// The year given, else the edited planning's.
std::string yearArgument(Arguments& a, std::size_t i) {
    // Only a string argument counts; any other type, including a missing argument, falls back to
    // the year of the planning being edited.
    return a.is(i, rt::Type::String) ? std::string(a.text(i, "")) : planningDialog().oPlanning.cAnio;
}

void addPlannerWindow() {
    define("PLANNWIN", [](Arguments&) { return PLANNWIN(); });
    define("CREAPLANNWIN", [](Arguments&) { CREAPLANNWIN(); });
    define("AADCONCEP", [](Arguments&) { AADCONCEP(); });
    define("BRWPLANNING", [](Arguments& a) { BRWPLANNING(int(a.integer(0, 0))); });
    define("INSPLANNING", [](Arguments& a) {
        // Both logicals default to false; a missing list skips the call, but the function still
        // returns true.
        if (auto* oBrw = planList<kit::TWBrowse>(a[0]))
            INSPLANNING(*oBrw, a.logical(1, false), a.logical(2, false));
        return true;
    });
    define("LMODCONP", [](Arguments& a) {
        if (auto* oBrw = planList<kit::TCBrowse>(a[0])) LMODCONP(*oBrw);
        return true;
    });
    define("FINDPLAN", [](Arguments& a) {
        if (auto* oBrw = planList<kit::TWBrowse>(a[0])) FINDPLAN(*oBrw);
    });
    define("SEEPLAN", [](Arguments& a) {
        auto* oBrw = planList<kit::TWBrowse>(a[0]);
        // Without a list the result is false; the order defaults to 1 and the text to empty.
        return oBrw ? SEEPLAN(*oBrw, int(a.integer(1, 1)), std::string(a.text(2, ""))) : false;
    });
    define("LBORRAP", [](Arguments& a) {
        auto* oBrw = planList<kit::TWBrowse>(a[0]);
        return oBrw ? LBORRAP(*oBrw, std::string(a.text(1, ""))) : false;
    });
    define("LEXISTEP",
           [](Arguments& a) { return LEXISTEP(a[0], std::string(a.text(1, "Clave duplicada"))); });
}

void addPlannerGrid() {
    // The second argument may resolve to nullptr, and CREACAL receives it as it is.
    define("CREACAL", [](Arguments& a) { return CREACAL(a.text(0, ""), planList<kit::TWBrowse>(a[1])); });
    define("NUEVOANIO", [](Arguments&) { return NUEVOANIO(); });
    define("LPINCHAR", [](Arguments& a) {
        // The mouse key flags arrive as an integer and are narrowed to unsigned; every omitted
        // argument becomes 0.
        LPINCHAR(int(a.integer(0, 0)), int(a.integer(1, 0)), unsigned(a.integer(2, 0)));
    });
    define("MARCARUNO", [](Arguments& a) {
        return MARCARUNO(int(a.integer(0, 0)), int(a.integer(1, 0)), a.logical(2, false));
    });
    define("PARPADEA", [](Arguments&) { PARPADEA(); });
    define("RESETPARPADEO", [](Arguments&) { RESETPARPADEO(); });
    define("LCOORDEN", [](Arguments&) { return LCOORDEN(); });
    define("LPINTAR0", [](Arguments&) { return LPINTAR0(); });
    // The device context crosses as an integer handle; 0 when omitted.
    define("LPINTAR", [](Arguments& a) { return LPINTAR(kit::HGdi(a.integer(0, 0))); });
    define("DFECHA", [](Arguments& a) {
        return DFECHA(int(a.integer(0, 0)), int(a.integer(1, 0)), yearArgument(a, 2));
    });
    define("CDEVLETRA", [](Arguments& a) {
        // The year always comes from the edited planning, so no third argument is read, unlike
        // DFECHA.
        return CDEVLETRA(int(a.integer(0, 0)), int(a.integer(1, 0)), planningDialog().oPlanning.cAnio);
    });
    define("LBORRABIT", [](Arguments&) { return LBORRABIT(); });
    define("CREACOMPBMP", [](Arguments& a) {
        // The bitmap handle is handed back as a plain number.
        return Value::integer(
            CREACOMPBMP(kit::HGdi(a.integer(0, 0)), int(a.integer(1, 0)), int(a.integer(2, 0))));
    });
    define("COPIABITS", [](Arguments& a) {
        // Nine positional arguments in COPIABITS order; an omitted raster operation becomes 0.
        return COPIABITS(kit::HGdi(a.integer(0, 0)), int(a.integer(1, 0)), int(a.integer(2, 0)),
                         int(a.integer(3, 0)), int(a.integer(4, 0)), kit::HGdi(a.integer(5, 0)),
                         int(a.integer(6, 0)), int(a.integer(7, 0)), std::uint32_t(a.integer(8, 0)));
    });
}

}  // namespace

void addPlanner() {
    // The list window's functions are added first, then the grid's.
    addPlannerWindow();
    addPlannerGrid();
}

}  // namespace kx::agenda
