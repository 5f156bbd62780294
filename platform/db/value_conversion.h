#pragma once
// Field values as run-time Values and back.

#include "platform/db/field_value.h"
#include "platform/db/table_layout.h"
#include "platform/rt/value.h"

namespace kx::db {

// A number carries the field's width and decimals; memo fields give their text.
rt::Value toValue(const FieldDescriptor& field, const FieldView& value);
inline rt::Value toValue(const FieldDescriptor& field, const FieldValue& value) {
    return toValue(field, viewOf(value));
}
// A Value for a field: raises DataType for a value the field cannot take.
FieldValue fromValue(const FieldDescriptor& field, const rt::Value& value);

}  // namespace kx::db
