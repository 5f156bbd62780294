#pragma once
// Bringing a table to the structure of a template while keeping its rows: the template is emptied and
// filled from the old table, and only then copied over it.

#include <functional>
#include <string>

#include "app/step_table.h"

namespace kx::app {

// One restructure: the template of the new structure and the old table, with the aliases they are opened
// under (exclusively, 3 seconds): the old table is read as cSourceAlias while the template is open, and
// opened as cTableAlias for the rebuild.
struct Restructure {
    std::string cTemplate;
    std::string cTemplateAlias;
    std::string cTable;
    std::string cSourceAlias;
    std::string cTableAlias;
};

// Empties the template and lets fill read the old table's rows into it. Only when fill answers that it read
// them all is the template copied over the old table (memo and index with it, replaceTableByCopy), opened
// again and its indexes rebuilt; not when the template's index is already as a rebuild would write it (the
// rows appended in bulk, no key moved since). When either table does not open nothing is copied and the old
// table stays as it was.
void restructureTable(const Restructure& restructure,
                      const std::function<bool(const StepTable& templ, const StepTable& old)>& fill);

}  // namespace kx::app
