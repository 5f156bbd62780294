#include "app/report_steps/registration.h"

#include "app/report_steps/report_steps.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"

namespace kx::app {

void registerReportSteps() {
    using rt::Args;
    using rt::Value;
    const auto step = [](const char* name, void (*function)()) {
        rt::registerFunction(name, [function](Args) {
            function();
            return Value();
        });
    };
    step("ACTINFORMESMASTER", ACTINFORMESMASTER);
    step("COPDBFINF", COPDBFINF);
    step("ACTINFORMESR02", ACTINFORMESR02);
    step("MODINFORMES", MODINFORMES);
    step("MODLSIVAREP", MODLSIVAREP);
    step("LISTMODELO349R04", LISTMODELO349R04);
    step("MODINFORMESAMOR1", MODINFORMESAMOR1);
    step("LISTEMPRESASR04", LISTEMPRESASR04);
    step("UPDATEINFORMEEMPRESASZENDA", UPDATEINFORMEEMPRESASZENDA);
    step("MODINFORMESAMOR2", MODINFORMESAMOR2);
    step("MODINFORMESAMOR3", MODINFORMESAMOR3);
    rt::registerFunction("TC_INF", [](Args) { return Value::logical(TC_INF()); });
    rt::registerFunction("ACTUALIZATEXTOPIE", [](Args args) {
        ACTUALIZATEXTOPIE(rt::argument(args, 0).text());
        return Value();
    });
    rt::registerFunction("BORRARCONFIGURACION", [](Args args) {
        // The root is joined to "\emp\" first: anything but a text fails there.
        if (!rt::argument(args, 0).isString()) return rt::argumentError(1081, "+", args);
        return Value::logical(BORRARCONFIGURACION(args[0].text()));
    });
    rt::registerFunction("BORRARCONFIGURACION347",
                         [](Args) { return Value::logical(BORRARCONFIGURACION347()); });
}

}  // namespace kx::app
