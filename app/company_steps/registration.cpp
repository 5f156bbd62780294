/*
 * Binds two run-time functions and every company and global-table step to their names in the
 * run-time registry.
 */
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
#include "app/update_steps.h"
#include "platform/rt/arguments.h"

namespace kx::app {

void registerCompanySteps() {
    // The host's first argument is read as text and used as the alias of the company row.
    rt::define("ACARGACTASESPECIALES", [](rt::Arguments& a) { return ACARGACTASESPECIALES(a.text(0)); });
    // The first argument is read as an integer and narrowed to int before the call.
    rt::define("LPLANNIC", [](rt::Arguments& a) { return LPLANNIC(int(a.integer(0, 0))); });
    // Each registerStep pairs one Step value with the function of the same name; this list holds
    // both the company steps and the two global-table steps.
    registerStep<Step::LUMINA_INTEGRACION_TASA_CONVER_A_CERO>(LUMINA_INTEGRACION_TASA_CONVER_A_CERO);
    registerStep<Step::LUMINA_INTEGRACION_CTAS_ESPECIALES>(LUMINA_INTEGRACION_CTAS_ESPECIALES);
    registerStep<Step::LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO>(LUMINA_INTEGRACION_TABLAS_ZENDA_MIRTO);
    registerStep<Step::LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO>(LUMINA_INTEGRACION_DIARIO_ZENDA_MIRTO);
    registerStep<Step::ACTM303_M390>(ACTM303_M390);
    registerStep<Step::ACTVENCIMIENTOSR02>(ACTVENCIMIENTOSR02);
    registerStep<Step::ACTDIARIOR03>(ACTDIARIOR03);
    registerStep<Step::ACTDIARIOR04>(ACTDIARIOR04);
    registerStep<Step::ACTVENCIMIENTOS>(ACTVENCIMIENTOS);
    registerStep<Step::ACTHISTORICOBABEL>(ACTHISTORICOBABEL);
    registerStep<Step::BORRAPERIODICOSERROR>(BORRAPERIODICOSERROR);
    registerStep<Step::ACTUALIZAPERIODICOS>(ACTUALIZAPERIODICOS);
    registerStep<Step::MODBABELTRA>(MODBABELTRA);
    registerStep<Step::ACTPREINMPRESO347_R04>(ACTPREINMPRESO347_R04);
    registerStep<Step::MODDATAEMP>(MODDATAEMP);
}

}  // namespace kx::app
