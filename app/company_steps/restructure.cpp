#include "app/company_steps/restructure.h"

#include "app/step_helpers.h"

namespace kx::app {

void restructureTable(const Restructure& restructure,
                      const std::function<bool(const StepTable& templ, const StepTable& old)>& fill) {
    {
        const StepTable templ = StepTable::open(restructure.cTemplate, restructure.cTemplateAlias);
        if (!templ.opened()) return;
        const StepTable old = StepTable::open(restructure.cTable, restructure.cSourceAlias);
        if (!old.opened()) return;
        if (!templ.zap() || !fill(templ, old)) return;
    }
    if (!replaceTableByCopy(restructure.cTemplate, restructure.cTable)) return;
    const StepTable table = StepTable::open(restructure.cTable, restructure.cTableAlias);
    if (table.opened()) table.rebuildIndexes();
}

}  // namespace kx::app
