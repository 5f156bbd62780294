#pragma once
// The ordered migration steps of one update: what the driver runs before the companies, for each company and
// after them, for the installed edition and the data's release. The driver executes exactly this list, taken
// from the step table (update_steps.h).

#include <vector>

#include "app/update_state.h"
#include "app/update_steps.h"

namespace kx::app {

struct UpdatePlan {
    std::vector<Step> beforeCompanies;
    std::vector<Step> perCompany;
    std::vector<Step> afterCompanies;
};

// `lLumina` is the process-wide smallest-edition setting, which the main procedure never sets.
UpdatePlan planUpdate(const UpdateState& state, bool lLumina);

}  // namespace kx::app
