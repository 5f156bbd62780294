/*
 * Wraps one work area, opened exclusively or shared for a report step, by its workspace number,
 * with 0 marking a table that did not open or was moved from. The destructor closes the area.
 * Fields are read and written by name through the area's field index. Commands run through
 * guarded, which passes the operation name and the area's alias to the engine. find sets a LOCATE
 * condition that findNext continues.
 */
#include "app/report_steps/report_table.h"

#include <vector>

#include "platform/db/engine.h"
#include "platform/db/row_copier.h"
#include "platform/db/table_commands.h"
#include "platform/rt/operators.h"
#include "platform/rt/strings.h"
#include "tables/locks.h"
#include "tables/table_open.h"

namespace kx::app {
namespace {

// An unknown field gives an empty Value without calling the engine. Otherwise the raw field is
// converted according to its field description.
rt::Value fieldValue(db::WorkArea& area, std::string_view field) {
    const auto index = area.fieldIndex(field);
    if (!index) return {};
    rt::Value value;
    db::guarded("FIELDGET", area.alias(), [&] { value = db::toValue(area.field(*index), area.get(*index)); });
    return value;
}

// A wanted text is compared with the stored text trimmed on both sides, so a stored "ABC  "
// matches "ABC" but a wanted "ABC " never matches. Any other value needs the same type and exact
// equality.
bool matches(const rt::Value& actual, const rt::Value& wanted) {
    if (wanted.isString()) return actual.isString() && rt::alltrim(actual.text()) == wanted.text();
    return actual.type() == wanted.type() && rt::exactlyEqual(actual, wanted).asLogical();
}

}  // namespace

ReportTable ReportTable::exclusive(std::string_view cFile, std::string_view cAlias, double nSeconds) {
    const bool opened = tables::LNETUSE(
        cFile, {.lExclusive = true, .nSeconds = nSeconds, .cAlias = std::string(cAlias), .lNewArea = true});
    // After LNETUSE succeeds, the new area is the current one, so its number is read from there.
    return ReportTable(opened ? db::workspace().currentNumber() : 0);
}

ReportTable ReportTable::sharedSilently(std::string_view cFile, std::string_view cAlias) {
    const bool opened = tables::_DBUSEAREA(true, "", cFile, cAlias, true, false);
    return ReportTable(opened ? db::workspace().currentNumber() : 0);
}

// Zeroing the source keeps its destructor from closing the area that this object now owns.
ReportTable::ReportTable(ReportTable&& other) noexcept : number_(other.number_) {
    other.number_ = 0;
}

ReportTable::~ReportTable() {
    if (opened()) db::workspace().close(number_);
}

db::WorkArea& ReportTable::area() const {
    return *db::workspace().area(number_);
}

bool ReportTable::guarded(std::string_view operation, const std::function<void()>& action) const {
    return db::guarded(operation, area().alias(), action);
}

rt::Value ReportTable::get(std::string_view field) const {
    return fieldValue(area(), field);
}

std::string ReportTable::trimmed(std::string_view field) const {
    return std::string(rt::alltrim(get(field).text()));
}

void ReportTable::set(std::string_view field, const rt::Value& value) const {
    const auto index = area().fieldIndex(field);
    if (!index) return;
    guarded("FIELDPUT", [&] { area().put(*index, db::fromValue(area().field(*index), value)); });
}

void ReportTable::set(std::span<const FieldSetting> values) const {
    for (const FieldSetting& setting : values)
        set(setting.field, setting.value);
}

bool ReportTable::find(std::span<const FieldSetting> key) const {
    bool found = false;
    guarded("LOCATE", [&] {
        db::WorkArea* searched = &area();
        // The key is copied into the condition because findNext continues the same LOCATE after
        // the caller's span may be gone. Deleted rows never match.
        found = db::locate(*searched, [searched, key = std::vector(key.begin(), key.end())] {
            if (searched->deleted()) return false;
            for (const FieldSetting& part : key) {
                if (!matches(fieldValue(*searched, part.field), part.value)) return false;
            }
            return true;
        });
    });
    return found;
}

bool ReportTable::findNext() const {
    bool found = false;
    guarded("CONTINUE", [&] { found = db::continueLocate(area()); });
    return found;
}

void ReportTable::appendRow(std::span<const FieldSetting> values) const {
    bool appended = false;
    // Values are written only when the blank row was appended, so a failed append never overwrites
    // the row the table stood on.
    guarded("APPEND", [&] { appended = area().appendBlank(); });
    if (appended) set(values);
}

void ReportTable::goTo(std::uint32_t recno) const {
    guarded("DBGOTO", [&] { area().goTo(recno); });
}

void ReportTable::appendCopyOf(const ReportTable& source) const {
    guarded("APPEND", [&] {
        db::RowCopier copier(source.area().table().file(), area().table());
        area().appendRecord(copier.copy(source.area().record()));
    });
}

bool ReportTable::lockRow() const {
    // LNETRECLOCK works on the current area, so this table's area is selected first and stays
    // current afterwards.
    db::workspace().select(number_);
    return tables::LNETRECLOCK();
}

void ReportTable::unlockRow() const {
    area().unlockRecord(area().recno());
}

void ReportTable::useNaturalOrder() const {
    area().setOrder(0);
}

void ReportTable::forEachLiveRow(const std::function<void()>& action) const {
    guarded("SKIP", [&] {
        for (area().goTop(); !area().eof(); area().skip()) {
            if (!area().deleted()) action();
        }
    });
}

std::uint64_t ReportTable::liveRows() const {
    std::uint64_t rows = 0;
    forEachLiveRow([&] { ++rows; });
    return rows;
}

void ReportTable::deleteRow() const {
    guarded("DELETE", [&] { area().deleteRecord(); });
}

void ReportTable::pack() const {
    guarded("PACK", [&] { area().pack(); });
}

void ReportTable::rebuild() const {
    // db::reindex takes no area, so it runs with this table's area made current for the call.
    db::workspace().evaluateIn(number_, [] { db::reindex(); });
}

}  // namespace kx::app
