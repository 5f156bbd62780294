/*
 * Helpers shared by the dictionary steps: a root-relative path, an open, change and rebuild
 * wrapper, and two key-driven row operations built on StepTable::find.
 */
#include "app/report_steps/dictionary_rows.h"

#include "app/update_state.h"

namespace kx::app {

std::string rootFile(std::string_view cRelative) {
    return updateState().cPathRaiz + "\\" + std::string(cRelative);
}

void changeStepTable(std::string_view cRelative, std::string_view cAlias,
                     const std::function<void(const StepTable&)>& changes) {
    const StepTable table = StepTable::open(rootFile(cRelative), cAlias, {.nSeconds = 1});
    if (!table.opened()) return;
    changes(table);
    // The rebuild runs after the lambda, so it covers every row the lambda appended or edited.
    table.rebuildIndexes();
}

void addWhenMissing(const StepTable& table, std::span<const FieldSetting> key,
                    std::span<const FieldSetting> row) {
    // Running a step twice adds nothing the second time, because the key then finds the row added
    // the first time.
    if (!table.find(key)) table.appendRow(row);
}

void changeWhenFound(const StepTable& table, std::span<const FieldSetting> key,
                     std::span<const FieldSetting> values) {
    if (table.find(key)) table.setPresent(values);
}

}  // namespace kx::app
