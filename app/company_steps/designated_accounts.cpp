#include "app/company_steps/designated_accounts.h"

#include "app/company_steps/step_tables.h"
#include "app/update_state.h"
#include "platform/rt/array.h"

namespace kx::app {

rt::Value ACARGACTASESPECIALES(std::string_view cAlias) {
    rt::Value aCuentas = rt::Value::newArray();
    std::optional<std::string> cFolder = companyFolder(updateState().cPathRaiz, cAlias);
    if (!cFolder) return aCuentas;
    StepTables opened;
    db::WorkArea* tcta = opened.open(*cFolder + "TCta.dbf", "Tcta", 2);
    if (!tcta) return aCuentas;
    std::uint32_t nRecords = tcta->recordCount();
    tcta->goTop();
    for (std::uint32_t n = 0; n < nRecords; ++n) {
        aCuentas.array().push(fieldValue(*tcta, "CUENTA"));
        tcta->skip();
    }
    return aCuentas;
}

}  // namespace kx::app
