#pragma once
// Writes one table file from a catalogue structure, row by row.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_value.h"
#include "tools/mkinstall/catalogue.h"

namespace kx::mkinstall {

// One row being made: values by field name; a name the table's shape lacks is ignored, so one rule serves
// every release's shape of a table.
class SampleRow {
  public:
    explicit SampleRow(const TableDef& table);
    const TableDef& table() const { return table_; }
    bool has(std::string_view name) const;
    void set(std::string_view name, db::FieldValue value);
    void setAt(std::size_t index, db::FieldValue value) { values_[index] = std::move(value); }
    void markDeleted() { deleted_ = true; }

    const std::vector<db::FieldValue>& values() const { return values_; }
    bool deleted() const { return deleted_; }

  private:
    const TableDef& table_;
    std::vector<db::FieldValue> values_;
    bool deleted_ = false;
};

// Fills row number `index` (0-based); it starts blank.
using RowRule = std::function<void(SampleRow& row, int index)>;

// Creates `path` with the structure and `count` rows; the file appears whole or not at all.
void writeTable(const std::filesystem::path& path, const TableDef& table, int count, const RowRule& rule);

// Writes the production index of the table at `path` (beside it, same name, ".cdx") with the structure's tags
// in their order, through the table engine; nothing for a structure without tags.
void writeTags(const std::filesystem::path& path, const TableDef& table);

// The Windows form of a path of the installation, as the table engine and the version table take it; throws
// when the code page cannot hold the path.
std::string windowsText(const std::filesystem::path& path);

}  // namespace kx::mkinstall
