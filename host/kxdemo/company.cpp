/*
 * Picks the first non-deleted record of Empresa.dbf and points the company table settings at that
 * company's folder. The chosen code lives in a function-local static that CompanyCode reads.
 */
#include "host/kxdemo/company.h"

#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/rt/strings.h"
#include "tables/data_location.h"
#include "tables/table_open.h"

namespace kx::kxdemo {
namespace {

constexpr const char* kCompanies = "KXDEMOCIA";

std::string& chosenCode() {
    static std::string code;
    return code;
}

std::string firstLiveCompany() {
    const std::string cFile = foundation::CPATHSTART() + "Empresa.dbf";
    // If the file cannot be opened within 2 seconds, the result is "", and OpenFirstCompany then
    // leaves the settings untouched.
    if (!tables::LNETUSE(cFile, {.nSeconds = 2, .cAlias = kCompanies})) return {};
    db::WorkArea& area = *db::workspace().area(kCompanies);
    std::string code;
    // Stops at the first non-blank code; a live record whose COD is blank does not end the scan.
    for (db::goTop(area); !area.eof() && code.empty(); db::skip(area))
        if (!area.deleted())
            code = std::string(rt::alltrim(db::fieldGet(area, db::fieldPos(area, "COD")).text()));
    // The alias is closed once the scan is done, so the table stays open only during the search.
    db::workspace().close(db::workspace().numberOf(kCompanies));
    return code;
}

}  // namespace

void OpenFirstCompany(const std::string& cRoot) {
    chosenCode() = firstLiveCompany();
    if (chosenCode().empty()) return;
    tables::CCODEMP(chosenCode());
    // For example, a cRoot of C:\KX and a code of 01 give C:\KX\Emp01\.
    tables::CDBFTABRX(cRoot + "\\Emp" + chosenCode() + "\\");
    tables::LNEWTABRX(true);
}

const std::string& CompanyCode() {
    return chosenCode();
}

}  // namespace kx::kxdemo
