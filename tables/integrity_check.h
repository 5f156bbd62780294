#pragma once
// The integrity check of a folder's tables: a warning the user must accept, then the header repair of every
// table.

#include <string_view>

namespace kx::tables {

// Repairs every non-empty "*.dbf" of the folder, after the warning unless lNoAsk; whether the repair ran.
bool CHECKINTEGRITYDATA(std::string_view cDir, bool lNoAsk = false);
// Dialog 20200; true when the user accepted, false for cancel or any other way of closing it.
bool LACCEPTCHECKINTEGRITYDATA();

}  // namespace kx::tables
