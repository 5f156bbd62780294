#pragma once
// One open DBF table and its memo file at the level of bytes: records by number, field values, appends, and
// the header kept true. Positions, orders, locks and the run time live above it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/db/buffered_storage.h"
#include "platform/db/field_value.h"
#include "platform/db/memo_file.h"
#include "platform/db/record_codec.h"
#include "platform/db/table_layout.h"

namespace kx::db {

using Record = std::vector<std::uint8_t>;

class TableFile {
  public:
    // Reads and checks the header; memo is the table's memo file, or nullptr when it has none. Nothing is
    // written to a file that fails the checks.
    TableFile(Storage& dbf, Storage* memo);
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Writes a new empty table (and its memo file when the structure has memo fields).
    static void create(Storage& dbf, Storage* memo, const std::vector<FieldSpec>& structure);

    const TableLayout& layout() const { return layout_; }
    std::size_t fieldCount() const { return layout_.fields.size(); }
    const FieldDescriptor& field(std::size_t index) const { return layout_.fields[index]; }
    // The 0-based position of a field by name (any case), or nothing.
    std::optional<std::size_t> fieldIndex(std::string_view name) const;
    bool hasMemoFile() const { return memo_ != nullptr; }

    // Records in the table, deleted ones included.
    std::uint32_t recordCount() const { return layout_.recordCount; }
    // Takes the count from the file's size, for tables other processes append to.
    void refreshRecordCount();
    // Refreshes the count and answers how many whole records lie past the count the header holds (a writer
    // stopped before it counted them).
    std::uint32_t uncountedRecords();

    void readRecord(std::uint32_t recno, Record& into);
    // The record where it lies in the table's buffer, read into it first when it is not there: nullptr when
    // the table is not buffered (other processes may write it) or the record lies across two buffers, and
    // then readRecord is the way. Valid while bufferGeneration() stays the same.
    const std::uint8_t* recordInBuffer(std::uint32_t recno);
    // Changes whenever a buffer's bytes are replaced, dropped or written.
    std::uint64_t bufferGeneration() const { return dbf_.generation(); }
    void writeRecord(std::uint32_t recno, const Record& record);
    // Adds a record after the last one and returns its number.
    std::uint32_t appendRecord(const Record& record);
    Record blankRecord() const { return codec_.blankRecord(); }

    // A field's value; memo fields give their text.
    FieldValue value(const Record& record, std::size_t index) { return owned(view(record, index)); }
    // The same with texts as views: into `record`, or for a memo field into a copy of its text kept here
    // until the same field is read again.
    FieldView view(std::span<const std::uint8_t> record, std::size_t index) {
        // Returned as the codec gives it, not copied: a scan reads millions of them.
        if (!codec_.readsMemoRef(index)) return codec_.view(index, record);
        return memoView(record, index);
    }
    // Stores a value in a record image; a memo field takes a text and writes it to the memo file first.
    void setValue(Record& record, std::size_t index, const FieldValue& value);

    // Writes the table as PACK leaves it (the live records, in order) into an empty file.
    void writePacked(Storage& into);
    // Writes the table as ZAP leaves it (no record; an empty memo file) into empty files.
    void writeZapped(Storage& into, Storage* memoInto) const;
    void setProductionIndexFlag(bool on);

    // Buffers reads and appends in memory (for a table no other process writes), or goes straight to disk.
    void setBuffering(bool on);
    // While on (a bulk append in exclusive use), appended records that must leave memory go to the file
    // without their count and without a sync: a kill or a power cut meanwhile leaves the count as it was,
    // and the next flush counts them.
    void deferCount(bool on) { countDeferred_ = on; }
    // Writes buffered pages, then the header with the count and the date of the last update. Buffered, the
    // records are durable before the header that counts them, and the header is durable after.
    void flush();
    // Forgets what was not written (the file is being replaced by another).
    void discard();

  private:
    void checkRecordNumber(std::uint32_t recno) const;
    FieldView memoView(std::span<const std::uint8_t> record, std::size_t index);
    void writeHeaderPrefix();
    // Makes the memo texts and records written so far durable, then writes the header that counts them.
    void writeCount();
    bool buffering_ = true;

    Storage& rawDbf_;
    BufferedStorage dbf_;
    std::unique_ptr<MemoFile> memo_;
    std::vector<std::string> memoTexts_;  // by field, what view() last read
    Record appended_;                     // an appended record with the end mark, reused from row to row
    TableLayout layout_;
    RecordCodec codec_;
    bool changed_ = false;
    std::uint32_t countFlushed_ = 0;  // the record count the file's header holds
    bool memoWritten_ = false;        // since the last flush
    bool countDeferred_ = false;
};

}  // namespace kx::db
