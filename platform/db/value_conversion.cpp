/*
 * Converts between a field's stored value and a run-time Value. toValue dispatches on the field
 * view's alternative and shapes numbers by the field descriptor. fromValue picks the stored
 * alternative from the Value's own type and uses the descriptor only for the nil case and the
 * error text.
 */
#include "platform/db/value_conversion.h"

#include <cmath>

#include "platform/db/engine_error.h"

namespace kx::db {

rt::Value toValue(const FieldDescriptor& field, const FieldView& value) {
    struct Visitor {
        const FieldDescriptor& field;
        rt::Value operator()(std::monostate) const { return {}; }
        rt::Value operator()(std::string_view text) const { return rt::Value::string(text, field.isMemo()); }
        rt::Value operator()(double number) const {
            // Currency ('Y') always has 4 decimals. For N and F the integer width leaves room for
            // the decimals and the point: N length 10 with 2 decimals gives width 10 - 3 = 7, and
            // with 0 decimals gives 10.
            int decimals = field.type == 'Y' ? 4 : field.decimals;
            int width =
                field.type == 'N' || field.type == 'F' ? field.length - (decimals ? decimals + 1 : 0) : 0;
            // A whole-number field becomes an integer, truncated by the cast, while its magnitude
            // is below 9e15. Larger values stay decimals with 0 places.
            if (decimals == 0 && std::abs(number) < 9e15)
                return rt::Value::integer(std::int64_t(number), width);
            return rt::Value::decimal(number, decimals, width);
        }
        rt::Value operator()(bool flag) const { return rt::Value::logical(flag); }
        rt::Value operator()(Date date) const { return rt::Value::date(date.julianDay); }
        // Only the day number of a DateTime is kept; the time of day is dropped.
        rt::Value operator()(DateTime stamp) const { return rt::Value::date(stamp.julianDay); }
        // A memo reference alone carries no text, so it becomes an empty memo value.
        rt::Value operator()(MemoRef) const { return rt::Value::memo(""); }
    };
    return std::visit(Visitor{field}, value);
}

FieldValue fromValue(const FieldDescriptor& field, const rt::Value& value) {
    if (value.isString()) return value.string();
    if (value.isNumber()) return value.asDouble();
    if (value.isLogical()) return value.asLogical();
    if (value.isDate()) return Date{value.dayNumber()};
    // Nil is stored as an empty value only when the descriptor's flag bit 0x02 is set. Otherwise
    // it falls through to the DataType error, as any other unmatched type does.
    if (value.isNil() && (field.flags & 0x02)) return std::monostate{};
    throw EngineError(GenCode::DataType, "a value of type " + std::string(1, value.typeLetter()) +
                                             " cannot be stored in field " + field.name);
}

}  // namespace kx::db
