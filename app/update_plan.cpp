/*
 * Walks the step table in its own order and files each step whose condition holds under its phase,
 * so each of the three lists keeps the table's running order.
 */
#include "app/update_plan.h"

namespace kx::app {

UpdatePlan planUpdate(const UpdateState& state, bool lLumina) {
    UpdatePlan plan;
    for (const StepRow& row : kSteps) {
        if (!row.runs(state, lLumina)) continue;
        switch (row.phase) {
            case Phase::BeforeCompanies:
                plan.beforeCompanies.push_back(row.step);
                break;
            case Phase::PerCompany:
                plan.perCompany.push_back(row.step);
                break;
            case Phase::AfterCompanies:
                plan.afterCompanies.push_back(row.step);
                break;
        }
    }
    return plan;
}

}  // namespace kx::app
