/*
 * Reads the CUENTA column of the company's TCta.dbf into a run-time array.
 */
#include "app/company_steps/designated_accounts.h"

#include "app/company_steps/company_folder.h"
#include "app/step_table.h"
#include "app/update_state.h"
#include "platform/rt/array.h"

namespace kx::app {

rt::Value ACARGACTASESPECIALES(std::string_view cAlias) {
    rt::Value aCuentas = rt::Value::newArray();
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return aCuentas;
    const StepTable tcta = StepTable::open(*cFolder + "TCta.dbf", "Tcta", {.nSeconds = 2});
    if (!tcta.opened()) return aCuentas;
    // The count is taken before the walk, and the loop stops by it alone, without testing for the
    // end of the table.
    const std::uint32_t nRecords = tcta.recordCount();
    tcta.goTop();
    for (std::uint32_t n = 0; n < nRecords; ++n) {
        aCuentas.array().push(tcta.get("CUENTA"));
        tcta.skip();
    }
    return aCuentas;
}

}  // namespace kx::app
