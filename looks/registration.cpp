#include "looks/registration.h"

#include "looks/font_rows.h"
#include "looks/look_provider.h"
#include "looks/look_rows.h"
#include "looks/look_settings.h"
#include "looks/user_font.h"
#include "looks/value_guards.h"
#include "looks/working_copy.h"
#include "platform/kit/print/runtime_objects.h"
#include "platform/rt/arguments.h"

namespace kx::looks {
namespace {

using rt::Arguments;
using rt::define;
using rt::Value;

void addSettings() {
    for (const LookDef& def : LookDefs())
        define(def.cAccessor, [which = def.which](Arguments& a) { return LookValue(which, a[0]); });
    define("OUSERFONT", [](Arguments& a) { return print::FontObject(OUSERFONT(a[0], a.logical(1, true))); });
    define("MAKEARRAY", [](Arguments& a) { return MAKEARRAY(a.text(0)); });
}

void addRows() {
    define("NGETCOLORFONT", [](Arguments& a) { return NGETCOLORFONT(a.integer(0), a.text(1, "")); });
    define("LOADCOLORS", [](Arguments& a) { LOADCOLORS(a.text(0), a.text(1, "")); });
    define("CARGACOLORES", [](Arguments&) { return CARGACOLORES(); });
    define("RESTAURAFONTS", [](Arguments& a) { RESTAURAFONTS(a.optionalText(0)); });
    define("SAVECOLORS", [](Arguments& a) {
        SAVECOLORS(
            a.text(0),
            {.lNew = a.logical(1, false), .cCode = a.optionalText(2), .cFontsAlias = a.optionalText(3)});
    });
    define("DELCOLORES", [](Arguments& a) { DELCOLORES(a.text(0), a.text(1)); });
    define("USETCOLORFONT", [](Arguments& a) {
        std::int64_t nFont = a.integer(0);
        USETCOLORFONT(workingCopy().cFontsAlias, nFont, a.integer(1, 0));
        a.giveBack(0, Value::integer(nFont));
    });
}

void addGuards() {
    define("LCOMPARE", [](Arguments& a) { return LCOMPARE(a[0], a[1]); });
    define("NVALTON", [](Arguments& a) { return NVALTON(a[0]); });
    define("LVALTOL", [](Arguments& a) { return LVALTOL(a[0]); });
    define("NSIZE", [](Arguments& a) { return Value::decimal(NSIZE(a.number(0, 0)), 2); });
}

}  // namespace

void registerFunctions() {
    addSettings();
    addRows();
    addGuards();
    InstallLookProvider();
}

}  // namespace kx::looks
