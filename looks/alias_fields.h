#pragma once
// Fields of the current row of a table open under an alias, by name. A table without the field (an older
// layout) answers nothing and takes no write, so each setting falls back on its own.

#include <string_view>

#include "platform/rt/value.h"

namespace kx::looks {

// Nothing when the alias is not open or its table lacks the field.
rt::Value FieldOf(std::string_view cAlias, std::string_view cField);
// False when the alias is not open, the table lacks the field or the write failed.
bool PutField(std::string_view cAlias, std::string_view cField, const rt::Value& value);
// Makes the alias's area current; false when it is not open.
bool SelectAlias(std::string_view cAlias);

}  // namespace kx::looks
