#include "app/company_steps/periodic_entries.h"

#include <set>
#include <string>

#include "app/company_steps/step_tables.h"
#include "tables/locks.h"

namespace kx::app {

void BORRAPERIODICOSERROR(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    StepTables opened;
    db::WorkArea* headers = opened.open(*cFolder + "MovPerC.dbf", "MovPerC", 3, 1);
    if (!headers) return;
    if (db::WorkArea* details = opened.open(*cFolder + "MovPerD.dbf", "MovPerD", 3, 3)) {
        // Every header looks for its code among all the detail rows; the codes are gathered once, which
        // answers each look exactly as a scan of the whole detail table would.
        std::set<std::string> cDetailCodes;
        forEachRowInFileOrder(*details,
                              [&] { cDetailCodes.insert(fieldValue(*details, "CODMOVPER").string()); });
        forEachRow(*headers, [&] {
            rt::Value cCode = fieldValue(*headers, "CODMOVPER");
            if (cCode.isEmpty() || cDetailCodes.contains(cCode.string())) return;
            if (tables::LNETRECLOCK())
                onArea(*headers, "DBDELETE", [](db::WorkArea& area) { area.deleteRecord(); });
        });
        opened.close(details);
    }
    onArea(*headers, "__DBPACK", [](db::WorkArea& area) { area.pack(); });
}

void ACTUALIZAPERIODICOS(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    StepTables opened;
    db::WorkArea* details = opened.open(*cFolder + "MovPerD.dbf", "MovPerD", 3, 3);
    if (!details) return;
    // Order 3 is keyed on the entry number this step writes: walked in that order a changed row would move
    // and be met again or skip others, so every row is visited once in file order.
    forEachRowInFileOrder(*details, [&] {
        rt::Value cAsien = fieldValue(*details, "ASIEN");
        rt::Value cCode = fieldValue(*details, "CODMOVPER");
        if (!cAsien.isEmpty() && !cCode.isEmpty()) setFieldValue(*details, "ASIEN", cCode);
    });
}

}  // namespace kx::app
