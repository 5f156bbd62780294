/*
 * Builds table files for an installation and indexes them. writeTable turns a TableDef into engine
 * field specs, creates an empty table in memory, fills `count` blank SampleRows through the
 * RowRule and appends them, then puts the bytes on disk in one step. writeTags must come after
 * writeTable: it opens the finished file through the engine's shared workspace, using its Windows
 * path from windowsText, and creates each tag in order. SampleRow matches names without regard to
 * case and skips names the shape lacks.
 */
#include "tools/mkinstall/table_writer.h"

#include <fstream>
#include <stdexcept>

#include "platform/db/engine.h"
#include "platform/db/storage.h"
#include "platform/db/table_file.h"
#include "platform/os/path_kinds.h"
#include "platform/rt/text.h"

namespace kx::mkinstall {

namespace {

// Copies each FieldDef into an engine FieldSpec and keeps the catalogue's field order, so slot i
// of a SampleRow and field i of a record name the same field.
std::vector<db::FieldSpec> specOf(const TableDef& table) {
    std::vector<db::FieldSpec> definition;
    for (const FieldDef& field : table.fields) {
        definition.push_back({std::string(field.name), field.type, field.length, field.decimals});
    }
    return definition;
}

// Writes the bytes beside the target under the name plus ".partial", for example
// "Empresa.dbf.partial", and renames it over the target only after a successful flush; a failed
// write throws before the rename, so the target is left as it was.
void writeFileWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        // The inner block closes the stream before the rename, so the whole file is on disk when
        // it takes the final name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

// values_ gets one slot per field, in field order; writeTable treats a slot that still holds
// std::monostate as not set.
SampleRow::SampleRow(const TableDef& table) : table_(table), values_(table.fields.size()) {}

bool SampleRow::has(std::string_view name) const {
    for (const FieldDef& field : table_.fields) {
        if (rt::equalIgnoringCase(field.name, name)) return true;
    }
    return false;
}

// Only the first field whose name matches without regard to case is set; a name the shape lacks
// does nothing, so one rule can fill every release's shape.
void SampleRow::set(std::string_view name, db::FieldValue value) {
    for (std::size_t i = 0; i < table_.fields.size(); ++i) {
        if (rt::equalIgnoringCase(table_.fields[i].name, name)) {
            values_[i] = std::move(value);
            return;
        }
    }
}

// A count of zero or less gives a table with its structure and no rows.
void writeTable(const std::filesystem::path& path, const TableDef& table, int count, const RowRule& rule) {
    db::MemoryStorage dbf;
    db::TableFile::create(dbf, nullptr, specOf(table));
    {
        db::TableFile file(dbf, nullptr);
        for (int index = 0; index < count; ++index) {
            SampleRow row(table);
            rule(row, index);
            db::Record record = file.blankRecord();
            for (std::size_t field = 0; field < row.values().size(); ++field) {
                // Unset slots keep what blankRecord put there.
                if (!std::holds_alternative<std::monostate>(row.values()[field])) {
                    file.setValue(record, field, row.values()[field]);
                }
            }
            // The record's first byte is its deletion flag; setting it keeps the row in the file
            // but marked deleted.
            if (row.deleted()) record[0] = db::kDeletedFlag;
            file.appendRecord(record);
        }
        file.flush();
    }
    // Runs after the TableFile's scope has ended and it has flushed, so dbf holds the complete
    // table.
    writeFileWhole(path, dbf.bytes());
}

std::string windowsText(const std::filesystem::path& path) {
    auto converted = os::toWindowsPath(os::LinuxPath(path));
    // When the path has no Windows form, the exception carries the text os::pathArgument gives for
    // it.
    if (!converted) throw std::runtime_error(std::get<std::string>(os::pathArgument(path.string())));
    return converted->text();
}

void writeTags(const std::filesystem::path& path, const TableDef& table) {
    // A structure with no tags gets no index file.
    if (table.tags.empty()) return;
    db::Workspace& areas = db::workspace();
    // Opened exclusively under the alias MKINSTALL; each createTag then works on this current
    // area.
    areas.use(windowsText(path), "MKINSTALL", {.exclusive = true});
    for (const TagDef& tag : table.tags) {
        if (!db::createTag(tag.name, tag.key)) {
            // The area is closed before throwing, so the shared workspace is not left holding the
            // file open.
            areas.closeCurrent();
            throw std::runtime_error("cannot write the tag " + std::string(tag.name) + " of " +
                                     path.string());
        }
    }
    areas.closeCurrent();
}

}  // namespace kx::mkinstall
