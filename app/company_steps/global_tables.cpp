#include "app/company_steps/global_tables.h"

#include <string>

#include "app/company_steps/restructure.h"
#include "app/update_state.h"

namespace kx::app {
namespace {

std::string empFolder() {
    return updateState().cPathRaiz + "\\emp\\";
}

}  // namespace

void ACTPREINMPRESO347_R04() {
    const StepTable documents = StepTable::open(empFolder() + "WDocum.dbf", "WDocum", {.nSeconds = 1});
    if (!documents.opened()) return;
    // Each row is judged by itself and only its deleted mark changes: file order deletes the same rows.
    documents.forEachLiveRowInFileOrder([&] {
        if (documents.get("CTIPO").text().starts_with("47")) documents.deleteRow();
    });
    documents.rebuildIndexes();
}

void MODDATAEMP() {
    restructureTable({.cTemplate = updateState().cPathRaiz + "\\tmp\\datempre.dbf",
                      .cTemplateAlias = "datempre",
                      .cTable = empFolder() + "datempre.dbf",
                      .cSourceAlias = "Origen",
                      .cTableAlias = "datempre"},
                     [](const StepTable& templ, const StepTable& old) { return templ.appendRowsOf(old); });
}

}  // namespace kx::app
