/*
 * Replaces the company's two form-history tables with the empty templates from tmp, then builds a
 * new index for each from the listed pairs; a refused company folder leaves both untouched.
 */
#include "app/company_steps/babel_history.h"

#include <string>

#include "app/company_steps/company_folder.h"
#include "app/step_helpers.h"

namespace kx::app {

void ACTHISTORICOBABEL(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    const std::string cTmp = std::string(cRoot) + "\\tmp\\";
    replaceTableByCopy(cTmp + "HBABELC.DBF", *cFolder + "HBABELC.DBF");
    replaceTableByCopy(cTmp + "HBABELD.DBF", *cFolder + "HBABELD.DBF");
    buildNewIndex(*cFolder + "HBABELC.DBF", "HBABELC", {{"NCODHS", "NCODH"}, {"CFECHAS", "CFECHA"}});
    buildNewIndex(*cFolder + "HBABELD.DBF", "HBABELD", {{"NCODHS", "NCODH"}});
}

}  // namespace kx::app
