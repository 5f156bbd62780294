#include "app/company_steps/tax_forms.h"

#include <string>

#include "app/company_steps/company_folder.h"
#include "app/step_helpers.h"

namespace kx::app {

void ACTM303_M390(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    const std::string cEmp = std::string(cRoot) + "\\emp\\";
    replaceTableByCopy(cEmp + "Mod303.dbf", *cFolder + "Mod303.dbf");
    replaceTableByCopy(cEmp + "m390a.dbf", *cFolder + "m390a.dbf");
    buildNewIndex(*cFolder + "Mod303.dbf", "Mod303", {{"Periodo", "Periodo"}});
}

}  // namespace kx::app
