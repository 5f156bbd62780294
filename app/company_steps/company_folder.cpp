/*
 * Derives a company's folder from the COD field of the row under cAlias.
 */
#include "app/company_steps/company_folder.h"

#include "app/step_table.h"
#include "platform/rt/strings.h"

namespace kx::app {

std::optional<std::string> companyFolder(std::string_view cRoot, std::string_view cAlias) {
    const StepTable company = StepTable::borrowed(cAlias);
    if (!company.opened()) return std::nullopt;
    // Example: COD " 12 " trims to "12" and gives cRoot + "\Emp12\".
    const std::string cCode(rt::alltrim(company.get("COD").text()));
    if (cCode.find_first_of("\\/:") != std::string::npos || cCode.find("..") != std::string::npos) {
        return std::nullopt;
    }
    return std::string(cRoot) + "\\Emp" + cCode + "\\";
}

}  // namespace kx::app
