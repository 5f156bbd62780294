/*
 * Binds the report steps to their Step entries through registerStep and defines five more under
 * plain names in the run time's registry, where they are called by name.
 */
#include "app/report_steps/registration.h"

#include "app/report_steps/report_steps.h"
#include "app/update_steps.h"
#include "platform/rt/arguments.h"

namespace kx::app {

void registerReportSteps() {
    registerStep<Step::ACTINFORMESMASTER>(ACTINFORMESMASTER);
    registerStep<Step::ACTINFORMESR02>(ACTINFORMESR02);
    // BORRARCONFIGURACION takes the installation root as its argument; every other Step registered
    // here takes none.
    registerStep<Step::BORRARCONFIGURACION>(BORRARCONFIGURACION);
    registerStep<Step::MODINFORMES>(MODINFORMES);
    registerStep<Step::MODINFORMESAMOR1>(MODINFORMESAMOR1);
    registerStep<Step::MODINFORMESAMOR2>(MODINFORMESAMOR2);
    registerStep<Step::MODINFORMESAMOR3>(MODINFORMESAMOR3);
    registerStep<Step::LISTMODELO349R04>(LISTMODELO349R04);
    registerStep<Step::LISTEMPRESASR04>(LISTEMPRESASR04);
    registerStep<Step::MODLSIVAREP>(MODLSIVAREP);
    // These five have no Step entry; TC_INF and BORRARCONFIGURACION347 hand their logical result
    // back to the caller, while the others return nothing.
    rt::define("COPDBFINF", [](rt::Arguments&) { COPDBFINF(); });
    rt::define("UPDATEINFORMEEMPRESASZENDA", [](rt::Arguments&) { UPDATEINFORMEEMPRESASZENDA(); });
    rt::define("TC_INF", [](rt::Arguments&) { return TC_INF(); });
    // The alias is the first argument, read as text.
    rt::define("ACTUALIZATEXTOPIE", [](rt::Arguments& a) { ACTUALIZATEXTOPIE(a.text(0)); });
    rt::define("BORRARCONFIGURACION347", [](rt::Arguments&) { return BORRARCONFIGURACION347(); });
}

}  // namespace kx::app
