#pragma once
// ColorW.dbf, the table of every user's look, in the start folder: its fields, its index and the row a new
// user gets.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rt/value.h"

namespace kx::looks {

inline constexpr std::string_view kColorWTable = "ColorW";
// The one tag of ColorW.cdx (order 1), which every lookup seeks a user code in.
inline constexpr std::string_view kColorWTag = "Codigo";
inline constexpr std::string_view kColorWKey = "cCodigo";
inline constexpr std::string_view kColorWFor = ".NOT. DELETED()";

// The fields in their order, as {name, type, length, decimals} rows: the structure the user-table creator
// makes ColorW.dbf with.
rt::Value ColorWStructure();

// The values of a new row for cCode, field by field, in field order: the house colours, the system colours
// and the dialog font of this moment, and the classic flag in force.
std::vector<std::pair<std::string_view, rt::Value>> DefaultColorRow(std::string_view cCode);

}  // namespace kx::looks
