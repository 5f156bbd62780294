#pragma once
// A table's files replaced by copies of another table's (a template's), in an order that neither a kill nor
// a power cut can turn into a table beside an index that does not match it, or into a header that announces
// an index that is not there.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::db {

// Replaces the table `target` (a Windows-form path of its ".dbf") by a copy of `source`. Its memo file goes
// with it; its index file is replaced by the source's when the source has one, otherwise erased, and the
// copied header's production-index mark says which. Each file is copied beside its target and renamed over
// it: the index first, marked as not matching its table until the table is in place, then the memo file,
// then the table. Raises an EngineError naming the file and the system's code when a copy fails (nobody may
// have the target open); a failure leaves the old table, with an index that is rebuilt before it is used.
// With indexCounter the copied index takes that change counter (the one a rebuild of it would write).
void replaceTableByCopy(std::string_view source, std::string_view target,
                        std::optional<std::uint32_t> indexCounter = std::nullopt);

}  // namespace kx::db
