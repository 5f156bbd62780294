#pragma once
// In-place repair of a DBF file's header (reserved descriptor bytes) and length.

#include <cstdint>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::tables {

struct TableInfoRepair {
    bool lOk = false;            // at least one descriptor rewritten, and the last write succeeded
    std::int64_t nRecords = 0;   // from the header, 0 when it was not read
    std::int64_t nRecLen = 0;    // from the header, 0 when it was not read
    std::int64_t nExpected = 0;  // header length + records x record length, 0 when not computed
    std::int64_t nSize = -1;     // the size before the repair, -1 when the file did not open

    // The five-element array {lOk, nRecords, nRecLen, nExpected, nSize} stored expressions receive.
    rt::Value toArray() const;
};

// Zeroes the reserved bytes 18-19 and 24-31 of each field descriptor inside the header, then makes the
// file end with its records followed by one end-of-file mark (cutting or extending it). The file is opened
// exclusively; a file that does not open is left alone.
TableInfoRepair REWRITETABLEINFO(std::string_view cFile);

// Only carries the repair into the program.
void __DUMMY_DBFREPAIR();

}  // namespace kx::tables
