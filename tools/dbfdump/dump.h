#pragma once
// What dbfdump prints, apart from its command line: also what its fuzz target runs.

#include <ostream>
#include <string_view>

namespace kx::dbfdump {

// Prints the table (a Windows-form path) as canonical text on `out`, UTF-8: structure, rows, then its
// production index's tags. A table that does not open or read, or whose production index is damaged or
// does not fit it, gets one line "dbfdump: <shown>: <reason>" on `errors` (after whatever could be printed).
// The exit code: 0, or 1 after such a line.
int dump(std::string_view table, std::string_view shown, std::ostream& out, std::ostream& errors);

}  // namespace kx::dbfdump
