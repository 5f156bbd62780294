#include "app/company_steps/restructure.h"

#include "app/company_steps/step_tables.h"
#include "app/step_helpers.h"
#include "platform/db/row_copier.h"

namespace kx::app {

bool appendRows(db::WorkArea& target, db::WorkArea& source) {
    return onArea(target, "APPEND FROM", [&source](db::WorkArea& area) {
        db::RowCopier copier(source.table().file(), area.table());
        db::Record image;
        std::uint32_t total = source.recordCount();
        for (std::uint32_t recno = 1; recno <= total; ++recno) {
            source.table().file().readRecord(recno, image);
            if (image[0] != db::kDeletedFlag) area.appendRecord(copier.copy(image));
        }
    });
}

void restructureTable(const Restructure& restructure,
                      const std::function<bool(db::WorkArea& templ, db::WorkArea& old)>& fill) {
    StepTables opened;
    db::WorkArea* templ = opened.open(restructure.cTemplate, restructure.cTemplateAlias);
    if (!templ) return;
    db::WorkArea* old = opened.open(restructure.cTable, restructure.cSourceAlias);
    if (!old) return;
    if (!onArea(*templ, "__DBZAP", [](db::WorkArea& area) { area.zap(); })) return;
    if (!fill(*templ, *old)) return;
    opened.closeAll();

    if (!replaceTableByCopy(restructure.cTemplate, restructure.cTable)) return;
    if (db::WorkArea* table = opened.open(restructure.cTable, restructure.cTableAlias))
        rebuildIndexes(*table);
}

}  // namespace kx::app
