#pragma once
// One table of a report folder as the report steps use it: opened for the step and closed when the step ends,
// fields by name, "find" (the first live row from the top, in the controlling order, whose fields equal the
// key, texts trimmed and compared exactly), rows added and changed by field name.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/work_area.h"
#include "platform/rt/value.h"

namespace kx::app {

// A field and its value: a key to find, or a value to write.
struct FieldSetting {
    std::string_view field;
    rt::Value value;
};

class ReportTable {
  public:
    // Opens exclusively through LNETUSE, which tells the user why when it fails.
    static ReportTable exclusive(std::string_view cFile, std::string_view cAlias, double nSeconds = 1);
    // Opens shared straight through the table engine: no message when it fails.
    static ReportTable sharedSilently(std::string_view cFile, std::string_view cAlias);

    ReportTable(ReportTable&& other) noexcept;
    ReportTable& operator=(ReportTable&&) = delete;
    ~ReportTable();

    bool opened() const { return number_ != 0; }
    db::WorkArea& area() const;

    // A field of the current row; nothing when the table has no such field.
    rt::Value get(std::string_view field) const;
    // The text of a field without surrounding blanks.
    std::string trimmed(std::string_view field) const;
    // Writes a field of the current row; a field the table lacks is left out.
    void set(std::string_view field, const rt::Value& value) const;
    void set(std::span<const FieldSetting> values) const;

    // Finds the first live row matching every field of the key; the table stands on it, or at its end.
    bool find(std::span<const FieldSetting> key) const;
    // Goes on searching after the current row with the key of the last find.
    bool findNext() const;

    // Goes to a row by its number, deleted or not.
    void goTo(std::uint32_t recno) const;

    // Appends a blank row, stands on it and writes the values into it.
    void appendRow(std::span<const FieldSetting> values) const;
    // Appends a copy of the current row of source, fields matched by name, and stands on it.
    void appendCopyOf(const ReportTable& source) const;
    // Locks the current row (LNETRECLOCK, which tells the user when it fails) / releases it.
    bool lockRow() const;
    void unlockRow() const;
    // Makes natural order the controlling one.
    void useNaturalOrder() const;
    // Runs action on each live row from the top in the controlling order, the table standing on that row.
    void forEachLiveRow(const std::function<void()>& action) const;
    // Counts the live rows.
    std::uint64_t liveRows() const;
    // Marks the current row deleted.
    void deleteRow() const;
    // Removes the deleted rows.
    void pack() const;
    // Rebuilds every tag of the table's production index from its stored key and condition.
    void rebuild() const;

  private:
    explicit ReportTable(int number) : number_(number) {}
    bool guarded(std::string_view operation, const std::function<void()>& action) const;

    int number_ = 0;
};

}  // namespace kx::app
