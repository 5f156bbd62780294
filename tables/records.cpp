/*
 * Reads and writes rows of the current area as one-based arrays through the engine's fieldGet and
 * fieldPut, and saves and restores an alias's order and record. AGETFIELD combines them inside the
 * alias. It saves the position and seeks in the given order. It then reads the row, or blanks when
 * the key is not found, and puts the position back.
 */
#include "tables/records.h"

#include "platform/db/engine.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"

namespace kx::tables {
namespace {

// 0 when no area is current, so the arrays below are then empty.
std::size_t fieldCount() {
    db::WorkArea* area = db::workspace().currentArea();
    return area ? area->fieldCount() : 0;
}

// Numeric and float fields with decimals give a decimal 0 of that scale, e.g. two decimals give
// 0.00; unknown types give integer 0.
rt::Value blankOf(const db::FieldDescriptor& field) {
    switch (field.type) {
        case 'C':
            return rt::Value::blankString(field.length);
        case 'M':
            return rt::Value::memo("");
        case 'L':
            return rt::Value::logical(false);
        case 'D':
            return rt::Value::emptyDate();
        case 'N':
        case 'F':
            return field.decimals ? rt::Value::decimal(0, field.decimals) : rt::Value::integer(0);
        default:
            return rt::Value::integer(0);
    }
}

std::size_t positionOf(const rt::Value& uField) {
    // Negative numbers become position 0; names are trimmed before the lookup.
    if (uField.isNumber()) return std::size_t(std::max<std::int64_t>(0, uField.asInteger()));
    if (uField.isString()) return db::fieldPos(rt::alltrim(uField.text()));
    return 0;
}

}  // namespace

rt::Value ACAMPOSLEE() {
    std::size_t count = fieldCount();
    rt::Value values = rt::Value::newArray(count);
    for (std::size_t i = 1; i <= count; ++i)
        values.array().at(i) = db::fieldGet(i);
    return values;
}

bool ACAMPOSGRABA(const rt::Value& aValues) {
    // A non-array writes nothing and still returns true; the result is true in every case.
    if (!aValues.isArray()) return true;
    std::size_t i = 0;
    for (const rt::Value& value : aValues.array().items())
        db::fieldPut(++i, value);
    return true;
}

rt::Value ACAMPOSBLANK() {
    // area is used unchecked; when it is null the count is 0, so the loop never touches it.
    db::WorkArea* area = db::workspace().currentArea();
    std::size_t count = fieldCount();
    rt::Value values = rt::Value::newArray(count);
    for (std::size_t i = 1; i <= count; ++i)
        values.array().at(i) = blankOf(area->field(i - 1));
    return values;
}

bool RECCOPY(std::string_view cSrcAlias) {
    rt::Value source = rt::Value::string(cSrcAlias);
    // The row is read inside cSrcAlias and written in the current area after evaluateInArea
    // returns.
    rt::Value values = db::evaluateInArea(source, [] { return ACAMPOSLEE(); });
    return ACAMPOSGRABA(values);
}

rt::Value UGETCAMPO(const rt::Value& uField) {
    // Any type other than number or string gives an empty value without touching the area.
    if (!uField.isNumber() && !uField.isString()) return {};
    return db::fieldGet(positionOf(uField));
}

void UPUTCAMPO(const rt::Value& uField, const rt::Value& uValue) {
    if (!uField.isNumber() && !uField.isString()) return;
    db::fieldPut(positionOf(uField), uValue);
}

rt::Value PositionSnapshot::toArray() const {
    // Record first, order second: {nRecord, nOrder}.
    return rt::Value::arrayOf({rt::Value::integer(nRecord), rt::Value::integer(std::int64_t(nOrder))});
}

PositionSnapshot PositionSnapshot::fromArray(const rt::Value& aStatus) {
    PositionSnapshot snapshot;
    // A non-array, or one with fewer than two elements, gives record 0 and order 0.
    if (!aStatus.isArray() || aStatus.array().size() < 2) return snapshot;
    snapshot.nRecord = std::uint32_t(aStatus.array().at(1).asInteger());
    snapshot.nOrder = std::size_t(aStatus.array().at(2).asInteger());
    return snapshot;
}

PositionSnapshot ASETSTATUS(std::string_view cAlias) {
    db::WorkArea* area = db::workspace().area(cAlias);
    // An unknown alias gives record 0 and order 0.
    if (!area) return {};
    return {area->recno(), area->orderNumber()};
}

void GETSTATUS(std::string_view cAlias, const PositionSnapshot& aStatus) {
    db::WorkArea* area = db::workspace().area(cAlias);
    if (!area) return;
    // An order number beyond the area's count is skipped, leaving the current order, and the
    // record is still restored.
    if (aStatus.nOrder <= area->orderCount()) area->setOrder(aStatus.nOrder);
    area->goTo(aStatus.nRecord);
}

rt::Value AGETFIELD(const rt::Value& uKey, int nOrder, std::string_view cAlias) {
    return db::evaluateInArea(rt::Value::string(cAlias), [&] {
        // Saved before the order change so both order and record can be put back; the row is read
        // before that restore.
        PositionSnapshot saved = ASETSTATUS(cAlias);
        db::setOrder(rt::Value::integer(nOrder));
        rt::Value row = db::seek(uKey) ? ACAMPOSLEE() : ACAMPOSBLANK();
        GETSTATUS(cAlias, saved);
        return row;
    });
}

}  // namespace kx::tables
