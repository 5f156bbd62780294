#pragma once
// What every company step shares: the tables a step opened (closed when it returns, however it returns),
// fields by name, the walk over the live rows, and the company folder of the current company row.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/work_area.h"
#include "platform/rt/value.h"

namespace kx::app {

// The tables one step opened through LNETUSE; every one is closed when the step's StepTables goes.
class StepTables {
  public:
    StepTables() = default;
    ~StepTables();
    StepTables(const StepTables&) = delete;
    StepTables& operator=(const StepTables&) = delete;

    // Opens cFile under cAlias in a new work area, exclusively unless lShared, trying for nSeconds, in order
    // nOrder; nullptr when it did not open (LNETUSE has told the user why).
    db::WorkArea* open(std::string_view cFile, std::string_view cAlias, double nSeconds = 3, int nOrder = 1,
                       bool lShared = false);
    void close(db::WorkArea* area);
    void closeAll();

  private:
    std::vector<int> areas_;
};

// A field of the area's current row by name; a name the table lacks raises "Variable does not exist".
rt::Value fieldValue(db::WorkArea& area, std::string_view cName);
void setFieldValue(db::WorkArea& area, std::string_view cName, const rt::Value& value);
// A text without leading and trailing blanks.
std::string trimmed(std::string_view text);

// Visits the live rows from the top of the controlling order to its end, with the area current.
void forEachRow(db::WorkArea& area, const std::function<void()>& visit);
// Visits the live rows in the order of the file (the controlling order is put back afterwards): for a step
// whose rows do not depend on each other the same rows as any order, read without jumping through the file.
void forEachRowInFileOrder(db::WorkArea& area, const std::function<void()>& visit);

// Seeks the key in the area's controlling order, softly (the first key on or after it) or exactly; whether
// it was found.
bool seekIn(db::WorkArea& area, const rt::Value& key, bool lSoft = false);

// Runs an engine command on the area (it current); false when it failed (the error handler has answered).
bool onArea(db::WorkArea& area, std::string_view cOperation,
            const std::function<void(db::WorkArea&)>& action);

// Appends a blank row to the area and stands on it; false when the append failed.
bool appendRow(db::WorkArea& area);

// Rebuilds every tag of the area's production index over the current rows.
bool rebuildIndexes(db::WorkArea& area);

struct TagSpec {
    std::string_view cTag;
    std::string_view cKey;
};
// Erases the table's index (CHECKUSE), opens it under cAlias and builds the tags anew with INDEXDATA.
void buildNewIndex(std::string_view cTable, std::string_view cAlias, std::initializer_list<TagSpec> tags);

// The folder of the company on which the area cAlias stands: cRoot + "\Emp" + COD + "\". Nothing when the
// code would lead out of the installation (a separator, ".." or ":"): the step then leaves the company alone.
std::optional<std::string> companyFolder(std::string_view cRoot, std::string_view cAlias);

}  // namespace kx::app
