#include "app/report_steps/dictionary_rows.h"

#include "app/update_state.h"

namespace kx::app {

std::string rootFile(std::string_view cRelative) {
    return updateState().cPathRaiz + "\\" + std::string(cRelative);
}

void changeReportTable(std::string_view cRelative, std::string_view cAlias,
                       const std::function<void(const ReportTable&)>& changes) {
    const ReportTable table = ReportTable::exclusive(rootFile(cRelative), cAlias);
    if (!table.opened()) return;
    changes(table);
    table.rebuild();
}

void addWhenMissing(const ReportTable& table, std::span<const FieldSetting> key,
                    std::span<const FieldSetting> row) {
    if (!table.find(key)) table.appendRow(row);
}

void changeWhenFound(const ReportTable& table, std::span<const FieldSetting> key,
                     std::span<const FieldSetting> values) {
    if (table.find(key)) table.set(values);
}

}  // namespace kx::app
