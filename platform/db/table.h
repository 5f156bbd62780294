#pragma once
// A table opened from a Windows-form path: its files with their share mode, the byte-level table, and the
// record, file and append locks that other processes see.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/db/file_storage.h"
#include "platform/db/lock_layout.h"
#include "platform/db/table_file.h"
#include "platform/os/file.h"

namespace kx::db {

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
};

class Table {
  public:
    // Opens a table; ".dbf" is added to a name without extension, and the memo file beside it opens with the
    // same share mode. Raises an open error (21) with the system's code: 2 file missing, 3 folder missing, 4
    // too many open files, 5 access denied, 32 held exclusively elsewhere; a damaged file raises a corruption
    // error (32).
    static std::unique_ptr<Table> open(std::string_view windowsPath, OpenOptions options);
    // Writes a new empty table (and its memo file) from a structure; raises a create error (20) with the
    // system's code, 32 when another open holds the file.
    static void create(std::string_view windowsPath, const std::vector<FieldSpec>& structure);

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    TableFile& file() { return *file_; }
    const std::filesystem::path& path() const { return path_; }
    bool exclusive() const { return options_.exclusive; }
    bool readOnly() const { return options_.readOnly; }

    // Locks; each answers false when another open holds a conflicting lock. In exclusive use they always
    // succeed.
    bool lockRecord(std::uint32_t recno);
    void unlockRecord(std::uint32_t recno);
    bool lockFile();
    void unlockAll();
    bool recordLocked(std::uint32_t recno) const { return fileLocked_ || records_.contains(recno); }
    bool fileLocked() const { return fileLocked_; }
    const std::set<std::uint32_t>& lockedRecords() const { return records_; }

    struct Appended {
        std::uint32_t recno = 0;
        // Whole records a writer that stopped left past the header's count now count too (their keys may be
        // missing from the indexes).
        bool adoptedUncounted = false;
    };
    // Appends a record and, in shared use, locks it (the append lock); nothing when another open holds the
    // header lock.
    std::optional<Appended> appendLocked(const Record& record);
    // Raises read-only (39), or in shared use unlocked (38) unless the record or the file is locked: the one
    // check before a record is changed.
    void checkRecordWrite(std::uint32_t recno);
    // Writes a record that checkRecordWrite has admitted.
    void writeRecord(std::uint32_t recno, const Record& record);
    // Stores a value in a record image; memo texts are written under the memo file's lock in shared use.
    void setValue(Record& record, std::size_t index, const FieldValue& value);
    // The record count, taken from the file's size in shared use where others may have appended.
    std::uint32_t recordCount();
    // Raises read-only (39) or, in shared use, unlocked (38) unless the whole table may be rewritten.
    void checkExclusiveWrite(const char* operation);
    // Raises read-only (39) or, in shared use, exclusive required (37).
    void checkExclusiveUse(const char* operation);
    void setProductionIndexFlag(bool on);

    // PACK and ZAP (exclusive use): the new table is written beside the old one and renamed over it (the
    // emptied memo file after it), so that a kill or a power cut leaves the old table or the new one.
    void pack();
    void zap();

  private:
    Table(std::filesystem::path path, OpenOptions options, os::File dbf, std::optional<os::File> memo,
          std::filesystem::path memoPath);
    // Builds the table's view of its files again, after they were replaced.
    void reattach();
    bool takeLock(LockRange range);
    void releaseLock(LockRange range);
    void checkWritable();

    std::filesystem::path path_;
    std::filesystem::path memoPath_;
    OpenOptions options_;
    os::File dbf_;
    std::optional<os::File> memo_;
    FileStorage dbfStorage_;
    std::optional<FileStorage> memoStorage_;
    std::unique_ptr<TableFile> file_;
    LockLayout locks_;
    std::set<std::uint32_t> records_;
    bool fileLocked_ = false;
};

// Clears header byte 28's production-index mark of a table whose index file is missing, so that it opens
// without one; the table is opened exclusively for it.
void clearProductionIndexFlag(std::string_view windowsPath);

}  // namespace kx::db
