#include "app/company_steps/registration.h"

#include "app/company_steps/babel_history.h"
#include "app/company_steps/designated_accounts.h"
#include "app/company_steps/due_items.h"
#include "app/company_steps/global_tables.h"
#include "app/company_steps/journal.h"
#include "app/company_steps/operation_keys.h"
#include "app/company_steps/periodic_entries.h"
#include "app/company_steps/smallest_edition.h"
#include "app/company_steps/tax_forms.h"
#include "platform/rt/registry.h"

namespace kx::app {
namespace {

using rt::Args;
using rt::Value;

std::string_view text(Args args, std::size_t i) {
    return rt::argument(args, i).text();
}

int number(Args args, std::size_t i) {
    const Value& value = rt::argument(args, i);
    return value.isNumber() ? int(value.asInteger()) : 0;
}

// Steps answer nothing.
template <class Step>
void registerStep(std::string_view cName, Step step) {
    rt::registerFunction(cName, [step](Args args) {
        step(args);
        return Value();
    });
}

}  // namespace

void registerCompanySteps() {
    rt::registerFunction("ACARGACTASESPECIALES",
                         [](Args args) { return ACARGACTASESPECIALES(text(args, 0)); });
    rt::registerFunction("LPLANNIC", [](Args args) { return Value::logical(LPLANNIC(number(args, 0))); });
    registerStep("ACTM303_M390", [](Args args) { ACTM303_M390(text(args, 0), text(args, 1)); });
    registerStep("ACTVENCIMIENTOSR02", [](Args args) { ACTVENCIMIENTOSR02(text(args, 0)); });
    registerStep("ACTVENCIMIENTOS", [](Args args) { ACTVENCIMIENTOS(text(args, 0)); });
    registerStep("ACTDIARIOR03", [](Args args) { ACTDIARIOR03(text(args, 0)); });
    registerStep("ACTDIARIOR04", [](Args args) { ACTDIARIOR04(text(args, 0)); });
    registerStep("ACTHISTORICOBABEL", [](Args args) { ACTHISTORICOBABEL(text(args, 0), text(args, 1)); });
    registerStep("BORRAPERIODICOSERROR",
                 [](Args args) { BORRAPERIODICOSERROR(text(args, 0), text(args, 1)); });
    registerStep("ACTUALIZAPERIODICOS", [](Args args) { ACTUALIZAPERIODICOS(text(args, 0), text(args, 1)); });
    registerStep("MODBABELTRA", [](Args args) { MODBABELTRA(text(args, 0), text(args, 1)); });
    registerStep("ACTPREINMPRESO347_R04", [](Args) { ACTPREINMPRESO347_R04(); });
    registerStep("MODDATAEMP", [](Args) { MODDATAEMP(); });
    registerStep("LUMINA_INTEGRACION_TASA_CONVER_A_CERO",
                 [](Args args) { LUMINA_INTEGRACION_TASA_CONVER_A_CERO(text(args, 0)); });
    registerStep("LUMINA_INTEGRACION_CTAS_ESPECIALES", [](Args args) {
        LUMINA_INTEGRACION_CTAS_ESPECIALES(text(args, 0), text(args, 1), number(args, 2));
    });
    registerStep("LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO",
                 [](Args args) { LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO(text(args, 0), text(args, 1)); });
    registerStep("LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO",
                 [](Args args) { LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO(text(args, 0), text(args, 1)); });
}

}  // namespace kx::app
