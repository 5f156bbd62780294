#pragma once
// Replacing a company's table by another table file: a ready-made copy, or the template of a new structure
// filled with the old rows. A table is never left without its rows, with a foreign memo file or with a
// stale index.

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/work_area.h"

namespace kx::app {

// Copies the table cSource over cTarget (both with ".dbf"), with its memo file. The old index goes too: the
// source's own index replaces it when there is one, otherwise it is erased and the table's mark cleared
// (CHECKUSE). False, with the target as it was, when the table file could not be copied.
bool replaceTable(std::string_view cSource, std::string_view cTarget);

// One restructure: the template of the new structure and the company's table, with the aliases they are
// opened under (exclusively, 3 seconds): the old table is read as cSourceAlias while the template is open,
// and opened as cTableAlias for the rebuild.
struct Restructure {
    std::string cTemplate;
    std::string cTemplateAlias;
    std::string cTable;
    std::string cSourceAlias;
    std::string cTableAlias;
};

// Empties the template, lets fill read the old table's rows into it, and only when fill answers that it read
// them all copies the template over the old table, opens that again and rebuilds its indexes. When either
// table does not open nothing is copied. The old table keeps its own index (rebuilt) when the template brings
// none.
void restructureTable(const Restructure& restructure,
                      const std::function<bool(db::WorkArea& templ, db::WorkArea& old)>& fill);

// Appends every live row of source to target, in physical order, fields matched by name; false when the
// rows could not all be read or written.
bool appendRows(db::WorkArea& target, db::WorkArea& source);

}  // namespace kx::app
