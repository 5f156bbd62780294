/*
 * Registers the updater's functions with the run time by name. These are the hooks answered with
 * the host's defaults, some no-op stubs, and wrappers that turn run-time arguments into calls of
 * the C++ functions, with defaults for missing arguments. The own steps and the release checks are
 * registered here too.
 */
#include "app/hooks.h"

#include "app/curdirkx.h"
#include "app/own_steps.h"
#include "app/release.h"
#include "app/step_helpers.h"
#include "host/hook_table.h"
#include "platform/rt/arguments.h"

namespace kx::app {

void registerUpdaterFunctions() {
    using rt::Arguments;
    const auto nothing = [](Arguments&) {};
    // The hooks the updater answers itself: the host's defaults are its answers.
    host::RegisterHooks({"__PRODUCT", "APPMAINEXENAME", "AINDEXCHAIN", "KX_ACONFIG", "WL_AWLIST", "LSWLOGO"});
    // Public names a host may call; they answer nothing.
    for (const char* name :
         {"CCODEMPRES", "CNOMEMPRES", "KX_USERCON", "DICTREINDE", "PTS2EUROS", "DELETETAGS"}) {
        // Each of these names answers nothing, whatever it is passed.
        rt::define(name, nothing);
    }
    rt::define("CURDIRKX", [](Arguments& a) {
        // Anything but a text fails as trimming it fails.
        if (!a.is(0, rt::Type::String)) return rt::callFunction("ALLTRIM", a.all());
        return rt::Value::string(CURDIRKX(a.text(0)));
    });
    rt::define("AEMPRESA", [](Arguments&) { return AEMPRESA(); });
    rt::define("NCOPIAFICH",
               [](Arguments& a) { return std::int64_t(NCOPIAFICH(a.text(0, ""), a.text(1, ""))); });
    rt::define("LCREARDBF", [](Arguments& a) { return LCREARDBF(a.text(0, ""), a[1]); });
    rt::define("CHECKUSE", [](Arguments& a) { CHECKUSE(a.text(0, "")); });
    rt::define("INDEXDATA", [](Arguments& a) {
        // Argument 3 is never read: nullptr goes in its place, and the fifth argument defaults to
        // -1.
        INDEXDATA(a.text(0, ""), a.text(1, ""), a.text(2, ""), nullptr, int(a.integer(4, -1)));
    });
    rt::define("CREAINDICE", [](Arguments& a) {
        // The three logical flags default to false.
        return CREAINDICE(a.text(0, ""), a.text(1, ""), a.text(2, ""), a.logical(3, false),
                          a.logical(4, false), a.logical(5, false));
    });
    registerOwnSteps();
    rt::define("LVERSIONES_ANTERIORES_2011_R02", [](Arguments&) { return LVERSIONES_ANTERIORES_2011_R02(); });
    rt::define("LVERSIONES_ANTERIORES_2011_R03", [](Arguments&) { return LVERSIONES_ANTERIORES_2011_R03(); });
    rt::define("LVERSIONES_ANTERIORES_2011_R04", [](Arguments&) { return LVERSIONES_ANTERIORES_2011_R04(); });
    rt::define("LVERSIONES_ANTERIORES_2011_R05", [](Arguments&) { return LVERSIONES_ANTERIORES_2011_R05(); });
    rt::define("LVERSIONES_ANTERIORES_2011_R06", [](Arguments&) { return LVERSIONES_ANTERIORES_2011_R06(); });
    rt::define("LVERSIONES_ANTERIORES_2011_R09", [](Arguments&) { return LVERSIONES_ANTERIORES_2011_R09(); });
}

}  // namespace kx::app
