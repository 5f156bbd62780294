#pragma once
// A table as canonical text: its structure, then every record with its deleted flag and every value (memo
// texts included) in one fixed form. dbfdump prints it; tests compare it with other readers' output.

#include <ostream>
#include <string>

#include "platform/db/field_value.h"
#include "platform/db/table_file.h"

namespace kx::db {

// A value as text: texts quoted with their trailing blanks removed and control bytes escaped, numbers with
// the field's decimals, dates as YYYY-MM-DD, logicals as T or F, NULL for a null value.
std::string canonicalValue(const FieldDescriptor& field, const FieldValue& value);

// "<recno><' ' or '*'> NAME=value NAME=value ..." for one record.
std::string canonicalRow(TableFile& table, std::uint32_t recno);

void printStructure(TableFile& table, std::ostream& out);
void printRows(TableFile& table, std::ostream& out);

}  // namespace kx::db
