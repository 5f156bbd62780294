#pragma once
// The small functions the migration steps share: table copies, table creation, index upkeep and the current
// company row.

#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/kit/controls/meter.h"
#include "platform/rt/value.h"

namespace kx::app {

// Empties cTarget (opened exclusively as "Destin") and appends every live row of cSource, fields matched by
// name. Nothing is done when cTarget does not open (its message has been shown); cTarget is left as it was
// when cSource cannot be read. Always 0.
double NCOPIAFICH(std::string_view cSource, std::string_view cTarget);

// Erases cFile + ".Dbf" and its index when present, waits half a second, creates the table with aStruct
// ({name, type, length, decimals} rows); whether the table exists afterwards.
bool LCREARDBF(std::string_view cFile, const rt::Value& aStruct);

// Erases the table's index file and clears the table's production-index mark, so no stale index is left.
void CHECKUSE(std::string_view cFile);

// Appends every row of cSource (opened exclusively as "Origen") to cTarget (exclusively as "Destino"), fields
// matched by name, the partial meter showing cText and one step per row; true when both tables opened.
bool LANADEREG(std::string_view cSource, std::string_view cTarget, std::string_view cText);
// The same without the meter.
bool LANADEREGSINMETER(std::string_view cSource, std::string_view cTarget);

// Replaces a table file by a copy of another (cSource and cTarget are ".dbf" paths), as
// db::replaceTableByCopy does: memo file with it, the source's index or none (the header's mark saying so),
// in an order a crash cannot break. A copy that fails goes to the error handler naming the table and the
// cause. Whether the table was copied. indexCounter: the change counter the copied index takes.
bool replaceTableByCopy(std::string_view cSource, std::string_view cTarget,
                        std::optional<std::uint32_t> indexCounter = std::nullopt);

// Builds the tag cTag over cKeyExpr (all rows, no condition) in the production index of the current area,
// with the hourglass shown, then processes pending window messages; when nStep is 0 or more, sets oMeter to
// nStep + 1 and repaints it. cAlias is accepted and not used.
void INDEXDATA(std::string_view cTag, std::string_view cAlias, std::string_view cKeyExpr,
               kit::TMeter* oMeter = nullptr, int nStep = -1);

// Builds one tag over cKeyExpr in cAlias (empty: the current area), named after cBag's file name without its
// extension: in the production index, or in the bag cBag when lNewBag; lClear first sets the natural order;
// lUnique keeps one row per key.
bool CREAINDICE(std::string_view cAlias, std::string_view cKeyExpr, std::string_view cBag, bool lUnique,
                bool lClear, bool lNewBag);

struct TagSpec {
    std::string_view cTag;
    std::string_view cKey;
};
// Erases the table's index (CHECKUSE), opens it exclusively under cAlias and builds the tags anew with
// INDEXDATA.
void buildNewIndex(std::string_view cTable, std::string_view cAlias, std::initializer_list<TagSpec> tags);

// Does nothing; the report migration calls it.
void DELETETAGS();

// The current row of the company table ("Empresa") as an array of its field values in field order.
rt::Value AEMPRESA();

}  // namespace kx::app
