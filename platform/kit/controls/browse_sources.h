#pragma once
// Where a browse's rows come from. A table alias is reached only through the functions the engine registers
// in the run time (SELECT, DBSELECTAREA, DBSKIP, EOF, BOF, DBGOTOP, DBGOBOTTOM, LASTREC, FIELDGET, DBSEEK,
// ORDSETFOCUS, ...), each call made in the alias's work area and the caller's area selected again after it:
// the kit does not link the engine. An alias that is not open (or no engine at all) has no rows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rt/value.h"

namespace kx::kit {

class TWBrowse;

// The browse's row actions over its alias, read when each runs: a browse whose cAlias is emptied stops
// touching the table. bLine, aHeaders and aColSizes are filled from the table's fields when empty.
void UseTableRows(TWBrowse& browse);
// Row actions over rows 1..length() by the browse's nAt (arrays, trees).
void UseNumberedRows(TWBrowse& browse, std::function<std::int64_t()> length);
// The browse's row actions over its array (nAt is the current row); bLine gives a row's elements (an
// element that is no array is a row of one cell) when empty.
void UseArrayRows(TWBrowse& browse);

namespace table_rows {

// Runs `work` in the work area of `cAlias`; false (and nothing run) when the alias is not open.
bool InArea(const std::string& cAlias, const std::function<void()>& work);
// The current alias of the run time, "" when no table is open or no engine is registered.
std::string CurrentAlias();
// A soft seek of `key` in the alias's controlling order; at the end of the order the last row is taken.
void SoftSeek(const std::string& cAlias, const rt::Value& key);
// Makes the tag `cTag` the alias's controlling order.
void SetOrder(const std::string& cAlias, const std::string& cTag);
// Whether the alias stands past its last row (or is not open).
bool AtEnd(const std::string& cAlias);
// Whether the alias's current row went away: past the end, or deleted while deleted rows are hidden.
bool RowGone(const std::string& cAlias);

}  // namespace table_rows

}  // namespace kx::kit
