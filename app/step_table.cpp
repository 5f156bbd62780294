/*
 * Gives each migration step one table, owned or borrowed, addressed by its workspace number. The
 * factories open the table through LNETUSE with damaged-index recovery, open it straight through
 * the engine, or borrow an area already open under an alias. Only owned tables are closed, once,
 * by close or by the destructor. Fields go by position: get and set raise when a field is missing,
 * while getIfPresent and setPresent skip it. Walks, locks and reindexing run with this table's
 * area made current only for the call.
 */
#include "app/step_table.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/step_helpers.h"
#include "app/stop_request.h"
#include "platform/db/engine.h"
#include "platform/db/row_copier.h"
#include "platform/db/table_commands.h"
#include "platform/rt/error.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tables/locks.h"
#include "tables/open_messages.h"
#include "tables/table_open.h"

namespace kx::app {
namespace {

// A wanted text is compared with the stored text trimmed on both sides, so "ABC  " on file matches
// "ABC". Any other value must have the wanted type and be exactly equal.
bool matches(const rt::Value& actual, const rt::Value& wanted) {
    if (wanted.isString()) return actual.isString() && rt::alltrim(actual.text()) == wanted.text();
    return actual.type() == wanted.type() && rt::exactlyEqual(actual, wanted).asLogical();
}

// A successful open leaves the new area current, so its number is read there; 0 stands for not
// opened.
int openedNumber(bool opened) {
    return opened ? db::workspace().currentNumber() : 0;
}

void tellDamagedIndex(std::string_view cFile, const std::string& damage) {
    const std::string name = tables::displayName(cFile) + std::string(tables::kIndexExtension);
    rt::callFunction("MSGALERT", {rt::Value::string(rt::toCp1252("El índice ") + name +
                                                    rt::toCp1252(" está dañado y se ha borrado: ") + damage),
                                  rt::Value::string(rt::toCp1252("Atención"))});
}

}  // namespace

bool openWithSoundIndex(std::string_view cFile, const tables::NetUseOptions& options) {
    if (!tables::LNETUSE(cFile, options)) return false;
    db::Workspace& areas = db::workspace();
    const std::string damage = areas.currentArea()->indexDamage();
    // Recovery happens only when the index reported damage and the table is open exclusively for
    // writing. Shared or read-only opens keep the table as it was opened.
    if (damage.empty() || !options.lExclusive || options.lReadOnly) return true;
    tellDamagedIndex(cFile, damage);
    // The damaged index is erased by CHECKUSE only after its area is closed. The table is then
    // opened again with the same options, and the result of that second open is returned.
    areas.close(areas.currentNumber());
    CHECKUSE(cFile);
    return tables::LNETUSE(cFile, options);
}

StepTable StepTable::open(std::string_view cFile, std::string_view cAlias, const Opening& how) {
    const bool opened = openWithSoundIndex(cFile, {.lExclusive = !how.lShared,
                                                   .nSeconds = how.nSeconds,
                                                   .cAlias = std::string(cAlias),
                                                   .lNewArea = true,
                                                   .nOrder = how.nOrder,
                                                   .lReadOnly = how.lReadOnly});
    return StepTable(openedNumber(opened), true);
}

StepTable StepTable::openSharedSilently(std::string_view cFile, std::string_view cAlias) {
    return StepTable(openedNumber(tables::_DBUSEAREA(true, "", cFile, cAlias, true, false)), true);
}

StepTable StepTable::borrowed(std::string_view cAlias) {
    return StepTable(db::workspace().numberOf(cAlias), false);
}

StepTable::StepTable(StepTable&& other) noexcept : number_(other.number_), owned_(other.owned_) {
    other.number_ = 0;
}

StepTable::~StepTable() noexcept(false) {
    // Outside unwinding, a failure while closing may propagate to the step. During unwinding it is
    // swallowed, since an exception leaving a destructor then would terminate the program.
    if (std::uncaught_exceptions() == 0) {
        close();
        return;
    }
    try {
        close();
    } catch (...) {
        // The step leaves by the failure already on its way; the indexes of a table not written stay marked.
    }
}

void StepTable::close() {
    // The number is cleared before closing, so a close that raises leaves nothing for the
    // destructor to close again. A borrowed area is never closed.
    const int number = std::exchange(number_, 0);
    if (number == 0 || !owned_) return;
    db::guarded("DBCLOSEAREA", db::workspace().area(number)->alias(), [&] { db::workspace().close(number); });
}

db::WorkArea& StepTable::area() const {
    return *db::workspace().area(number_);
}

std::size_t StepTable::position(std::string_view field) const {
    return db::fieldPos(area(), field);
}

StepField StepTable::field(std::string_view name) const {
    return {name, position(name)};
}

void StepTable::raiseMissing(const StepField& field) const {
    rt::raise(rt::standardError(rt::GenCode::NoVariable, 1003, field.name));
}

rt::Value StepTable::get(std::string_view field) const {
    return get(this->field(field));
}

rt::Value StepTable::get(const StepField& field) const {
    // raiseMissing may return when the error handler lets the step go on; the step then gets an
    // empty value.
    if (field.at == 0) {
        raiseMissing(field);
        return {};
    }
    return db::fieldGet(area(), field.at);
}

rt::Value StepTable::getIfPresent(std::string_view field) const {
    return db::fieldGet(area(), position(field));
}

std::string StepTable::trimmed(std::string_view field) const {
    return std::string(rt::alltrim(getIfPresent(field).text()));
}

void StepTable::set(std::string_view field, const rt::Value& value) const {
    set(this->field(field), value);
}

void StepTable::set(const StepField& field, const rt::Value& value) const {
    // Returning the void result of raiseMissing leaves the field unwritten when the handler lets
    // execution continue.
    if (field.at == 0) return raiseMissing(field);
    db::fieldPut(area(), field.at, value);
}

void StepTable::setPresent(std::span<const FieldSetting> values) const {
    for (const FieldSetting& setting : values) {
        // Position 0 means the table lacks the field, and that field is skipped without a message.
        if (const std::size_t at = position(setting.field)) db::fieldPut(area(), at, setting.value);
    }
}

std::uint32_t StepTable::recordCount() const {
    return area().recordCount();
}

void StepTable::goTop() const {
    db::goTop(area());
}

void StepTable::skip() const {
    db::skip(area());
}

void StepTable::goTo(std::uint32_t recno) const {
    db::goTo(area(), recno);
}

bool StepTable::seek(const rt::Value& key, bool lSoft) const {
    return db::seek(area(), key, lSoft);
}

bool StepTable::locate(const std::function<bool()>& condition) const {
    bool found = false;
    db::guarded("LOCATE", area().alias(), [&] { found = db::locate(area(), condition); });
    return found;
}

bool StepTable::find(std::span<const FieldSetting> key) const {
    // The key is copied into the condition because findNext continues this LOCATE after the
    // caller's span may be gone. Deleted rows are rejected before any field is compared.
    return locate([this, key = std::vector(key.begin(), key.end())] {
        if (area().deleted()) return false;
        for (const FieldSetting& part : key) {
            if (!matches(getIfPresent(part.field), part.value)) return false;
        }
        return true;
    });
}

bool StepTable::findNext() const {
    bool found = false;
    db::guarded("CONTINUE", area().alias(), [&] { found = db::continueLocate(area()); });
    return found;
}

void StepTable::forEachLiveRow(const std::function<void()>& visit) const {
    db::WorkArea& walked = area();
    // The visit runs with this area current, so code inside it that relies on the current area
    // works on this table. A stop request is checked before each row.
    db::workspace().evaluateIn(number_, [&] {
        db::guarded("DBSKIP", walked.alias(), [&] {
            for (walked.goTop(); !walked.eof(); walked.skip()) {
                stopWhenAsked();
                if (!walked.deleted()) visit();
            }
        });
    });
}

void StepTable::forEachLiveRowInFileOrder(const std::function<void()>& visit) const {
    // The controlling order is saved and put back, so callers keep their index after a walk in
    // file order.
    const std::size_t controlling = area().orderNumber();
    area().setOrder(0);
    forEachLiveRow(visit);
    area().setOrder(controlling);
}

std::uint64_t StepTable::liveRows() const {
    std::uint64_t rows = 0;
    forEachLiveRow([&] { ++rows; });
    return rows;
}

bool StepTable::appendBlank() const {
    return db::appendBlank(area());
}

void StepTable::appendRow(std::span<const FieldSetting> values) const {
    if (appendBlank()) setPresent(values);
}

void StepTable::appendCopyOf(const StepTable& source) const {
    db::guarded("APPEND", area().alias(), [&] {
        db::RowCopier copier(source.area().table().file(), area().table());
        area().appendRecord(copier.copy(source.area().record()));
    });
}

bool StepTable::appendRowsOf(const StepTable& source) const {
    return db::guarded("APPEND FROM", area().alias(),
                       [&] { db::appendRows(area(), source.area().table().file()); });
}

bool StepTable::lockRow() const {
    // LNETRECLOCK locks in the current area, so it runs with this area made current only for the
    // call.
    return db::workspace().evaluateIn(number_, [] { return tables::LNETRECLOCK(); });
}

void StepTable::unlockRow() const {
    area().unlockRecord(area().recno());
}

void StepTable::deleteRow() const {
    db::deleteRecord(area());
}

void StepTable::pack() const {
    db::pack(area());
}

bool StepTable::zap() const {
    return db::zap(area());
}

void StepTable::useNaturalOrder() const {
    area().setOrder(0);
}

bool StepTable::rebuildIndexes() const {
    return db::reindex(area());
}

}  // namespace kx::app
