#pragma once
// Commands over whole tables: APPEND FROM, COPY TO, LOCATE/CONTINUE and COUNT.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/db/work_area.h"

namespace kx::db {

// Appends every live row of the table at sourcePath to the area's table, fields matched by name and values
// converted; returns how many rows came. In shared use each row is appended under the append lock. Leaves the
// area on the last row appended, and its table and indexes written.
std::uint64_t appendFrom(WorkArea& area, std::string_view sourcePath);
// The same from a table already open, in the order of its file, without the final write. In exclusive use,
// when the rows coming are at least as many as the table holds, the area's tags take no key while the rows
// come and are built afterwards, each in one sorted pass.
std::uint64_t appendRows(WorkArea& area, TableFile& source);

// Writes the rows the area shows (its order, SET DELETED) into a new table of the same structure at
// targetPath; deleted rows keep their flag. Returns how many rows went. The area ends at its end.
std::uint64_t copyTo(WorkArea& area, std::string_view targetPath);

// LOCATE FOR condition: from the top, the first row the condition holds for; FOUND tells, EOF when none.
// CONTINUE goes on from the next row with the same condition.
bool locate(WorkArea& area, std::function<bool()> condition);
bool continueLocate(WorkArea& area);

// COUNT FOR condition (all rows when empty): the rows shown from the top; the area ends at its end.
std::uint64_t count(WorkArea& area, const std::function<bool()>& condition = {});

}  // namespace kx::db
