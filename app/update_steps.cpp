/*
 * Lookups on the step table by Step, a stream printer that writes a step's name, and a check of
 * the table against the run-time registry.
 */
#include "app/update_steps.h"

#include <ostream>

#include "platform/rt/registry.h"

namespace kx::app {

std::string_view stepName(Step step) {
    return stepRow(step).name;
}

std::span<const Arg> stepArguments(Step step) {
    return stepRow(step).arguments;
}

std::ostream& operator<<(std::ostream& out, Step step) {
    return out << stepName(step);
}

// Names come in table order; the list is empty when every row is registered.
std::vector<std::string_view> unregisteredSteps() {
    std::vector<std::string_view> missing;
    for (const StepRow& row : kSteps) {
        if (!rt::findFunction(row.name)) missing.push_back(row.name);
    }
    return missing;
}

}  // namespace kx::app
