#include "app/hooks.h"

#include "app/curdirkx.h"
#include "app/own_steps.h"
#include "app/release.h"
#include "app/step_helpers.h"
#include "platform/rt/registry.h"

namespace kx::app {

std::string_view PRODUCT() {
    return "TABRIX";
}

std::string_view APPMAINEXENAME() {
    return "TABRIXWN.EXE";
}

void registerUpdaterFunctions() {
    using rt::Args;
    using rt::Value;
    const auto nothing = [](Args) { return Value(); };
    rt::registerFunction("__PRODUCT", [](Args) { return Value::string(PRODUCT()); });
    rt::registerFunction("APPMAINEXENAME", [](Args) { return Value::string(APPMAINEXENAME()); });
    rt::registerFunction("AINDEXCHAIN", nothing);
    rt::registerFunction("KX_ACONFIG", nothing);
    rt::registerFunction("WL_AWLIST", [](Args) { return Value::newArray(); });
    rt::registerFunction("LSWLOGO", nothing);
    // Public names a host may call; they answer nothing.
    for (const char* name :
         {"CCODEMPRES", "CNOMEMPRES", "KX_USERCON", "DICTREINDE", "PTS2EUROS", "DELETETAGS"}) {
        rt::registerFunction(name, nothing);
    }
    rt::registerFunction("CURDIRKX", [](Args args) {
        // Anything but a text fails as trimming it fails.
        if (args.empty() || !args[0].isString()) return rt::callFunction("ALLTRIM", args);
        return Value::string(CURDIRKX(args[0].text()));
    });
    rt::registerFunction("AEMPRESA", [](Args) { return AEMPRESA(); });
    rt::registerFunction("NCOPIAFICH", [](Args args) {
        return Value::integer(
            std::int64_t(NCOPIAFICH(rt::argument(args, 0).text(), rt::argument(args, 1).text())));
    });
    rt::registerFunction("LCREARDBF", [](Args args) {
        return Value::logical(LCREARDBF(rt::argument(args, 0).text(), rt::argument(args, 1)));
    });
    rt::registerFunction("CHECKUSE", [](Args args) {
        CHECKUSE(rt::argument(args, 0).text());
        return Value();
    });
    rt::registerFunction("INDEXDATA", [](Args args) {
        const Value& nStep = rt::argument(args, 4);
        INDEXDATA(rt::argument(args, 0).text(), rt::argument(args, 1).text(), rt::argument(args, 2).text(),
                  nullptr, nStep.isNumber() ? int(nStep.asInteger()) : -1);
        return Value();
    });
    rt::registerFunction("CREAINDICE", [](Args args) {
        const auto flag = [&](std::size_t i) {
            return rt::argument(args, i).isLogical() && rt::argument(args, i).asLogical();
        };
        return Value::logical(CREAINDICE(rt::argument(args, 0).text(), rt::argument(args, 1).text(),
                                         rt::argument(args, 2).text(), flag(3), flag(4), flag(5)));
    });
    registerOwnSteps();
    rt::registerFunction("LVERSIONES_ANTERIORES_2011_R02",
                         [](Args) { return Value::logical(LVERSIONES_ANTERIORES_2011_R02()); });
    rt::registerFunction("LVERSIONES_ANTERIORES_2011_R03",
                         [](Args) { return Value::logical(LVERSIONES_ANTERIORES_2011_R03()); });
    rt::registerFunction("LVERSIONES_ANTERIORES_2011_R04",
                         [](Args) { return Value::logical(LVERSIONES_ANTERIORES_2011_R04()); });
    rt::registerFunction("LVERSIONES_ANTERIORES_2011_R05",
                         [](Args) { return Value::logical(LVERSIONES_ANTERIORES_2011_R05()); });
    rt::registerFunction("LVERSIONES_ANTERIORES_2011_R06",
                         [](Args) { return Value::logical(LVERSIONES_ANTERIORES_2011_R06()); });
    rt::registerFunction("LVERSIONES_ANTERIORES_2011_R09",
                         [](Args) { return Value::logical(LVERSIONES_ANTERIORES_2011_R09()); });
}

}  // namespace kx::app
