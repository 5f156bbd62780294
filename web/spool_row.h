#pragma once
// A spool row as Activate reads it: straight from the current record's bytes, the numbers kept as the field
// shows them ("12.500000"), so that a page costs no conversion through run-time values.

#include <cstdint>
#include <string>
#include <string_view>

namespace kx::db {
class WorkArea;
}

namespace kx::web {

struct SpoolRow {
    std::int64_t nDocument = 0;
    std::int64_t nPage = 0;
    int nKind = 0;
    std::string_view cData;  // trimmed, CP1252
    // The millimetre fields as they print, without blanks.
    std::string_view cTop, cLeft, cBottom, cRight, cHeight, cWidth;
    double nTop = 0, nLeft = 0, nBottom = 0, nRight = 0;
    int nFont = 0;
    std::int64_t nColor = 0;
    int nGrosor = 0;
    bool lFill = false;
};

// The current row of the spool's area; its texts point into the area's record until the area moves.
SpoolRow readSpoolRow(const db::WorkArea& area);
// Only the document and page of the current row, for the counts.
std::pair<std::int64_t, std::int64_t> spoolPlace(const db::WorkArea& area);

// A millimetre figure as the spool's fields print it: six decimals.
std::string millimetres(double value);

}  // namespace kx::web
