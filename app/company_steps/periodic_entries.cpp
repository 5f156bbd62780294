#include "app/company_steps/periodic_entries.h"

#include <set>
#include <string>

#include "app/company_steps/company_folder.h"
#include "app/step_table.h"

namespace kx::app {

void BORRAPERIODICOSERROR(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    const StepTable headers = StepTable::open(*cFolder + "MovPerC.dbf", "MovPerC");
    if (!headers.opened()) return;
    if (StepTable details = StepTable::open(*cFolder + "MovPerD.dbf", "MovPerD", {.nOrder = 3});
        details.opened()) {
        // Every header looks for its code among all the detail rows; the codes are gathered once, which
        // answers each look exactly as a scan of the whole detail table would.
        std::set<std::string> cDetailCodes;
        details.forEachLiveRowInFileOrder([&] { cDetailCodes.insert(details.get("CODMOVPER").string()); });
        // Each header is judged by itself and only its deleted mark changes: file order deletes the same
        // rows.
        headers.forEachLiveRowInFileOrder([&] {
            rt::Value cCode = headers.get("CODMOVPER");
            if (cCode.isEmpty() || cDetailCodes.contains(cCode.string())) return;
            if (headers.lockRow()) headers.deleteRow();
        });
        details.close();
    }
    headers.pack();
}

void ACTUALIZAPERIODICOS(std::string_view cRoot, std::string_view cAlias) {
    std::optional<std::string> cFolder = companyFolder(cRoot, cAlias);
    if (!cFolder) return;
    const StepTable details = StepTable::open(*cFolder + "MovPerD.dbf", "MovPerD", {.nOrder = 3});
    if (!details.opened()) return;
    // Order 3 is keyed on the entry number this step writes: walked in that order a changed row would move
    // and be met again or skip others, so every row is visited once in file order.
    details.forEachLiveRowInFileOrder([&] {
        rt::Value cAsien = details.get("ASIEN");
        rt::Value cCode = details.get("CODMOVPER");
        if (!cAsien.isEmpty() && !cCode.isEmpty()) details.set("ASIEN", cCode);
    });
}

}  // namespace kx::app
