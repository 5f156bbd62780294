#include "app/company_steps/global_tables.h"

#include <string>

#include "app/company_steps/restructure.h"
#include "app/company_steps/step_tables.h"
#include "app/update_state.h"

namespace kx::app {
namespace {

std::string empFolder() {
    return updateState().cPathRaiz + "\\emp\\";
}

}  // namespace

void ACTPREINMPRESO347_R04() {
    StepTables opened;
    db::WorkArea* documents = opened.open(empFolder() + "WDocum.dbf", "WDocum", 1);
    if (!documents) return;
    forEachRow(*documents, [&] {
        if (fieldValue(*documents, "CTIPO").text().starts_with("47"))
            onArea(*documents, "DBDELETE", [](db::WorkArea& area) { area.deleteRecord(); });
    });
    rebuildIndexes(*documents);
}

void MODDATAEMP() {
    restructureTable({.cTemplate = updateState().cPathRaiz + "\\tmp\\datempre.dbf",
                      .cTemplateAlias = "datempre",
                      .cTable = empFolder() + "datempre.dbf",
                      .cSourceAlias = "Origen",
                      .cTableAlias = "datempre"},
                     [](db::WorkArea& templ, db::WorkArea& old) { return appendRows(templ, old); });
}

}  // namespace kx::app
