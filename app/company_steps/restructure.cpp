#include "app/company_steps/restructure.h"

#include "app/step_helpers.h"
#include "platform/db/tag_order.h"

namespace kx::app {

void restructureTable(const Restructure& restructure,
                      const std::function<bool(const StepTable& templ, const StepTable& old)>& fill) {
    // A fill that appended in bulk and moved no key leaves the template's index as a rebuild writes it, but
    // for the change counter: the copy carries it with the rebuild's counter and needs no rebuild.
    std::optional<std::uint32_t> counterAsRebuilt;
    {
        const StepTable templ = StepTable::open(restructure.cTemplate, restructure.cTemplateAlias);
        if (!templ.opened()) return;
        const StepTable old = StepTable::open(restructure.cTable, restructure.cSourceAlias);
        if (!old.opened()) return;
        if (!templ.zap() || !fill(templ, old)) return;
        counterAsRebuilt = db::productionIndexCounterAsRebuilt(templ.area());
    }
    if (!replaceTableByCopy(restructure.cTemplate, restructure.cTable, counterAsRebuilt) || counterAsRebuilt)
        return;
    const StepTable table = StepTable::open(restructure.cTable, restructure.cTableAlias);
    if (table.opened()) table.rebuildIndexes();
}

}  // namespace kx::app
