#pragma once
// One table as the updater's steps use it: opened for the step and closed when the step's object goes
// (however the step ends), fields by name, walks over the live rows, finds, appends, locks and index upkeep.
// Every command goes through the engine's guarded calls on this table's own work area, so a failure reaches
// the error handler and the global current area is left alone.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/work_area.h"
#include "platform/rt/value.h"
#include "tables/table_open.h"

namespace kx::app {

// A field and its value: a key to find, or a value to write.
struct FieldSetting {
    std::string_view field;
    rt::Value value;
};

// A field of a step's table looked up once for a loop over its rows: its name and position (0 when the
// table lacks it).
struct StepField {
    std::string_view name;
    std::size_t at = 0;
};

// How a table is opened through LNETUSE.
struct Opening {
    double nSeconds = 3;
    int nOrder = 1;
    bool lShared = false;
    bool lReadOnly = false;
};

// Opens cFile through LNETUSE; opened exclusively for writing, a production index too damaged to open is
// told (its name and fault), erased and unmarked in the header (CHECKUSE), and the table opened again
// without it, so that no damaged or stale index stays beside the table. Whether the table is open (then in
// the current work area).
bool openWithSoundIndex(std::string_view cFile, const tables::NetUseOptions& options);

class StepTable {
  public:
    // Opens cFile under cAlias in a new work area through LNETUSE, which tells the user why when it fails.
    static StepTable open(std::string_view cFile, std::string_view cAlias, const Opening& how = {});
    // Opens shared straight through the table engine: no message when it fails.
    static StepTable openSharedSilently(std::string_view cFile, std::string_view cAlias);
    // The table another part of the update opened under cAlias (the company list); it stays open.
    static StepTable borrowed(std::string_view cAlias);

    StepTable(StepTable&& other) noexcept;
    StepTable& operator=(StepTable&&) = delete;
    // Closes the table (see close); may raise, unless the step is already leaving by a failure.
    ~StepTable() noexcept(false);

    bool opened() const { return number_ != 0; }
    // Closes the table now (when this object owns it); a table that cannot be written as it closes goes to
    // the error handler like any failure of a step.
    void close();
    db::WorkArea& area() const;

    // The field of that name, for get and set in a loop.
    StepField field(std::string_view name) const;
    // A field of the current row; a name the table lacks raises "Variable does not exist" and gives nothing.
    rt::Value get(std::string_view field) const;
    rt::Value get(const StepField& field) const;
    // A field of the current row; nothing when the table lacks the field.
    rt::Value getIfPresent(std::string_view field) const;
    // The text of a field without surrounding blanks (nothing when the table lacks the field).
    std::string trimmed(std::string_view field) const;
    // Writes a field of the current row; a name the table lacks raises "Variable does not exist".
    void set(std::string_view field, const rt::Value& value) const;
    void set(const StepField& field, const rt::Value& value) const;
    // Writes fields of the current row; fields the table lacks are left out.
    void setPresent(std::span<const FieldSetting> values) const;

    std::uint32_t recordCount() const;
    void goTop() const;
    void skip() const;
    // Goes to a row by its number, deleted or not.
    void goTo(std::uint32_t recno) const;
    // Seeks the key in the controlling order, softly (the first key on or after it) or exactly; whether it
    // was found.
    bool seek(const rt::Value& key, bool lSoft = false) const;
    // LOCATE from the top: the first row (SET DELETED decides about deleted ones) where condition holds.
    bool locate(const std::function<bool()>& condition) const;
    // Finds the first live row matching every field of the key (texts trimmed and compared exactly); the
    // table stands on it, or at its end.
    bool find(std::span<const FieldSetting> key) const;
    // Goes on searching after the current row with the condition of the last find or locate.
    bool findNext() const;

    // Visits the live rows from the top of the controlling order to its end, with this area current.
    void forEachLiveRow(const std::function<void()>& visit) const;
    // The same in the order of the file (the controlling order is put back afterwards): for a step whose rows
    // do not depend on each other the same rows as any order, read without jumping through the file.
    void forEachLiveRowInFileOrder(const std::function<void()>& visit) const;
    std::uint64_t liveRows() const;

    // Appends a blank row and stands on it; false when the append failed.
    bool appendBlank() const;
    // Appends a blank row, stands on it and writes the values the table has fields for.
    void appendRow(std::span<const FieldSetting> values) const;
    // Appends a copy of the current row of source, fields matched by name, and stands on it.
    void appendCopyOf(const StepTable& source) const;
    // Appends every live row of source in the order of its file, fields matched by name; false when the rows
    // could not all be read or written.
    bool appendRowsOf(const StepTable& source) const;
    // Locks the current row (LNETRECLOCK, which tells the user when it fails) / releases it.
    bool lockRow() const;
    void unlockRow() const;
    void deleteRow() const;
    // Removes the deleted rows / all rows.
    void pack() const;
    bool zap() const;
    // Makes natural order the controlling one.
    void useNaturalOrder() const;
    // Rebuilds every tag of the table's indexes from its stored key and condition.
    bool rebuildIndexes() const;

  private:
    StepTable(int number, bool owned) : number_(number), owned_(owned) {}
    std::size_t position(std::string_view field) const;
    void raiseMissing(const StepField& field) const;

    int number_ = 0;
    bool owned_ = false;
};

}  // namespace kx::app
