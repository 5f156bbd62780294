/*
 * Opens, creates and manages a table on disk: a .dbf file and, when its header declares memo
 * fields, a .fpt memo file beside it. Table owns the OS files and their FileStorage wrappers, and
 * reattach() builds a TableFile over them. reattach must run again whenever the files are swapped;
 * PACK and ZAP swap them by writing a replacement beside the original and renaming it over.
 * Record, file, header and memo locks are byte ranges taken without waiting. An exclusive open
 * skips record and file locking, and only an exclusive open buffers pages in memory.
 */
#include "platform/db/table.h"

#include <chrono>

#include "platform/db/engine_error.h"
#include "platform/db/scoped_lock.h"
#include "platform/os/temporary_file.h"
#include "platform/os/windows_path.h"
#include "platform/rt/clock.h"

namespace kx::db {
namespace {

// Adds .dbf only when the name part, after the last backslash, slash or colon, has no dot:
// "data\sales" becomes "data\sales.dbf", while "sales.old" stays as it is.
std::string withTableExtension(std::string_view windowsPath) {
    std::string path(windowsPath);
    std::size_t nameStart = path.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    if (path.find('.', nameStart) == std::string::npos) path += ".dbf";
    return path;
}

// A dot inside a folder name is ignored: "c:\x.y\sales.dbf" and "c:\x.y\sales" both give
// "c:\x.y\sales.fpt".
std::string memoPathFor(const std::string& tablePath) {
    std::size_t nameStart = tablePath.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = tablePath.rfind('.');
    return (dot == std::string::npos || dot < nameStart ? tablePath : tablePath.substr(0, dot)) + ".fpt";
}

// The system code goes both into the message and into the error as its numeric detail.
[[noreturn]] void fail(GenCode genCode, os::WinError error, const std::string& what) {
    throw EngineError(genCode, what + " (system code " + std::to_string(os::code(error)) + ")",
                      static_cast<int>(os::code(error)));
}

// A path that cannot be resolved raises with the GenCode the caller chose (Open or Create).
std::filesystem::path resolve(const std::string& windowsPath, GenCode failure) {
    auto resolved = os::resolvePath(windowsPath);
    if (!resolved) fail(failure, resolved.error(), "cannot find the path " + windowsPath);
    return *resolved;
}

// Memo writes allocate under a short lock on the memo header; another writer holds it only for one write.
constexpr int kMemoLockAttempts = 200;
// 200 tries with a 5 ms pause between them wait about a second (199 pauses) before giving up.
constexpr auto kMemoLockPause = std::chrono::milliseconds(5);

}  // namespace

std::unique_ptr<Table> Table::open(std::string_view windowsPath, OpenOptions options) {
    std::string tablePath = withTableExtension(windowsPath);
    std::filesystem::path path = resolve(tablePath, GenCode::Open);
    auto access = options.readOnly ? os::Access::ReadOnly : os::Access::ReadWrite;
    auto share = options.exclusive ? os::Share::Exclusive : os::Share::Shared;
    auto dbf = os::File::open(path, access, share);
    if (!dbf) fail(GenCode::Open, dbf.error(), "cannot open the table " + tablePath);

    // The memo file is opened only when the table has memo fields; the header decides.
    FileStorage probe(*dbf);
    std::vector<std::uint8_t> prefix(kHeaderPrefix);
    std::optional<os::File> memo;
    std::filesystem::path memoPath;
    bool wantsMemo = false;
    // A file shorter than the header prefix is treated here as having no memo fields.
    if (probe.readAt(0, prefix) == kHeaderPrefix) {
        // At least the prefix is read even if the recorded header length is smaller. The resize
        // keeps only the bytes actually read, so a truncated header is parsed as far as it
        // reaches.
        std::vector<std::uint8_t> header(std::max<std::size_t>(headerLengthOf(prefix), kHeaderPrefix));
        header.resize(probe.readAt(0, header));
        wantsMemo = parseLayout(header, probe.size()).hasMemoFields();
    }
    if (wantsMemo) {
        std::string memoName = memoPathFor(tablePath);
        memoPath = resolve(memoName, GenCode::Open);
        auto opened = os::File::open(memoPath, access, share);
        if (!opened) fail(GenCode::Open, opened.error(), "cannot open the memo file " + memoName);
        memo = std::move(*opened);
    }
    return std::unique_ptr<Table>(new Table(path, options, std::move(*dbf), std::move(memo), memoPath));
}

void Table::create(std::string_view windowsPath, const std::vector<FieldSpec>& structure) {
    std::string tablePath = withTableExtension(windowsPath);
    // The structure is checked before any file is touched.
    TableLayout layout = layoutFor(structure);  // checks the structure before any file is touched
    std::filesystem::path path = resolve(tablePath, GenCode::Create);
    auto dbf = os::File::create(path, os::Share::Exclusive);
    if (!dbf) fail(GenCode::Create, dbf.error(), "cannot create the table " + tablePath);
    FileStorage dbfStorage(*dbf);
    // Without memo fields no memo file is created at all.
    if (!layout.hasMemoFields()) return TableFile::create(dbfStorage, nullptr, structure);
    std::string memoPath = memoPathFor(tablePath);
    auto memo = os::File::create(resolve(memoPath, GenCode::Create), os::Share::Exclusive);
    if (!memo) fail(GenCode::Create, memo.error(), "cannot create the memo file " + memoPath);
    FileStorage memoStorage(*memo);
    TableFile::create(dbfStorage, &memoStorage, structure);
}

// file_ and locks_ start empty; reattach fills them, and it needs memoStorage_ in place first.
Table::Table(std::filesystem::path path, OpenOptions options, os::File dbf, std::optional<os::File> memo,
             std::filesystem::path memoPath)
    : path_(std::move(path)),
      memoPath_(std::move(memoPath)),
      options_(options),
      dbf_(std::move(dbf)),
      memo_(std::move(memo)),
      dbfStorage_(dbf_),
      file_(nullptr),
      locks_(TableLayout{}) {
    if (memo_) memoStorage_.emplace(*memo_);
    reattach();
}

void Table::reattach() {
    // The new TableFile replaces the old one over the current storages, and the lock ranges are
    // recomputed from its layout.
    file_ = std::make_unique<TableFile>(dbfStorage_, memoStorage_ ? &*memoStorage_ : nullptr);
    locks_ = LockLayout(file_->layout());
    // Only a table no other process can write may keep pages in memory.
    file_->setBuffering(options_.exclusive);
}

Table::~Table() {
    // Closing after a failed write: that write already raised its error, and the locks go with the files.
    try {
        unlockAll();
    } catch (...) {
    }
}

bool Table::takeLock(LockRange range) {
    // A read-only open takes shared locks, the others exclusive ones; a busy range gives false.
    auto kind = options_.readOnly ? os::LockKind::Shared : os::LockKind::Exclusive;
    return dbf_.lock(range.offset, range.length, kind) == os::WinError::None;
}

void Table::releaseLock(LockRange range) {
    dbf_.unlock(range.offset, range.length);
}

bool Table::lockRecord(std::uint32_t recno) {
    // An exclusive open, or a record already held, succeeds at once. A record number LockLayout
    // cannot lock, or a busy range, gives false and leaves records_ unchanged.
    if (options_.exclusive || recordLocked(recno)) return true;
    if (!locks_.lockable(recno) || !takeLock(locks_.record(recno))) return false;
    records_.insert(recno);
    return true;
}

void Table::unlockRecord(std::uint32_t recno) {
    // Under the file lock the record's byte belongs to the file lock's range: releasing it would open a hole.
    if (records_.erase(recno) && !fileLocked_) releaseLock(locks_.record(recno));
}

bool Table::lockFile() {
    if (options_.exclusive || fileLocked_) return true;
    // The file lock replaces this open's record locks (they lie inside its range).
    if (!takeLock(locks_.file())) return false;
    fileLocked_ = true;
    records_.clear();
    return true;
}

void Table::unlockAll() {
    if (options_.exclusive) return;
    // What was written under the locks reaches the file before another process may take them.
    file_->flush();
    if (fileLocked_) releaseLock(locks_.file());
    for (std::uint32_t recno : records_)
        releaseLock(locks_.record(recno));
    records_.clear();
    fileLocked_ = false;
}

std::uint32_t Table::recordCount() {
    // In shared use another process may have appended, so the count is read from the file again
    // each time.
    if (!options_.exclusive) file_->refreshRecordCount();
    return file_->recordCount();
}

void Table::checkWritable() {
    if (options_.readOnly)
        throw EngineError(GenCode::ReadOnly, "the table " + path_.filename().string() + " is open read-only");
}

void Table::checkExclusiveWrite(const char* operation) {
    checkWritable();
    // Header changes accept the file lock in place of an exclusive open, unlike PACK and ZAP.
    if (!options_.exclusive && !fileLocked_) {
        throw EngineError(GenCode::Unlocked,
                          std::string(operation) + " needs the table open exclusively or locked");
    }
}

void Table::checkExclusiveUse(const char* operation) {
    checkWritable();
    if (!options_.exclusive)
        throw EngineError(GenCode::Shared, std::string(operation) + " needs the table open exclusively");
}

namespace {

// A file beside `target` that will replace it, with its owner and rights.
std::unique_ptr<os::TemporaryFile> replacementFor(const std::filesystem::path& target) {
    // The file gets mode 0666 at creation; keepOwnerAndPermissions then gives it the target's
    // owner and rights.
    auto replacement = std::make_unique<os::TemporaryFile>(target, 0666, os::Share::Exclusive);
    if (!replacement->isOpen())
        fail(GenCode::Create, replacement->openError(), "cannot write a new file beside " + target.string());
    if (auto error = os::keepOwnerAndPermissions(replacement->descriptor(), target);
        error != os::WinError::None)
        fail(GenCode::Create, error, "cannot give the new file the rights of " + target.string());
    return replacement;
}

// Renames the replacement over its target, durably, and makes it the open file in place of `current`. A
// failure is returned; when the rename was made the open file is the new one all the same.
os::WinError putOver(os::TemporaryFile& replacement, os::File& current) {
    os::WinError error = replacement.putInPlace();
    // Once the rename has happened the handle moves in even when a later step failed, so the Table
    // never keeps a handle on the replaced file.
    if (replacement.placed()) current = std::move(replacement.file());
    return error;
}

void checkReplaced(os::WinError error, const std::filesystem::path& target) {
    if (error != os::WinError::None) fail(GenCode::Write, error, "cannot replace " + target.string());
}

}  // namespace

void Table::pack() {
    checkExclusiveUse("PACK");
    // Pending writes are flushed so that writePacked reads them. reattach runs before any error is
    // raised, so file_ always lies over whatever dbf_ now is.
    file_->flush();
    auto packed = replacementFor(path_);
    FileStorage packedStorage(packed->file());
    file_->writePacked(packedStorage);
    file_->discard();
    os::WinError error = putOver(*packed, dbf_);
    reattach();
    checkReplaced(error, path_);
}

void Table::zap() {
    checkExclusiveUse("ZAP");
    file_->flush();
    auto zapped = replacementFor(path_);
    std::unique_ptr<os::TemporaryFile> emptyMemo;
    FileStorage zappedStorage(zapped->file());
    std::optional<FileStorage> emptyMemoStorage;
    // A replacement memo file is made only when the table has one open.
    if (memo_) {
        emptyMemo = replacementFor(memoPath_);
        emptyMemoStorage.emplace(emptyMemo->file());
    }
    file_->writeZapped(zappedStorage, emptyMemoStorage ? &*emptyMemoStorage : nullptr);
    file_->discard();
    // The table goes first: an emptied table beside its old memo texts is whole, the reverse is not.
    os::WinError error = putOver(*zapped, dbf_);
    // The memo file is replaced only when the table's replacement reported no error.
    if (error == os::WinError::None && emptyMemo) error = putOver(*emptyMemo, *memo_);
    reattach();
    checkReplaced(error, path_);
}

std::optional<Table::Appended> Table::appendLocked(const Record& record) {
    checkWritable();
    // An exclusive open needs no header or record lock and never gives nothing.
    if (options_.exclusive) return Appended{file_->appendRecord(record)};
    // The header lock serialises appends between processes, so two opens cannot write the same new
    // record number.
    ScopedLock header(dbf_, locks_.header(), os::LockKind::Exclusive);
    if (!header.held()) return std::nullopt;
    // adopted tells the caller that the file held records past its counted total before this
    // append.
    bool adopted = file_->uncountedRecords() > 0;
    // Under the file lock no record lock is needed.
    if (fileLocked_) return Appended{file_->appendRecord(record), adopted};
    // next is read under the header lock: with 10 records, record 11's lock byte is taken before
    // anything is written.
    std::uint32_t next = file_->recordCount() + 1;
    if (!locks_.lockable(next)) return std::nullopt;
    // The new record's lock stays with this open only when the record was written.
    ScopedLock recordLock(dbf_, locks_.record(next), os::LockKind::Exclusive);
    if (!recordLock.held()) return std::nullopt;
    Appended appended{file_->appendRecord(record), adopted};
    recordLock.keep();
    records_.insert(appended.recno);
    return appended;
}

void Table::checkRecordWrite(std::uint32_t recno) {
    checkWritable();
    // An exclusive open writes any record; a shared one needs recordLocked to hold for this
    // record.
    if (!recordLocked(recno) && !options_.exclusive) {
        throw EngineError(GenCode::Unlocked, "record " + std::to_string(recno) + " of " +
                                                 path_.filename().string() + " is not locked");
    }
}

void Table::writeRecord(std::uint32_t recno, const Record& record) {
    file_->writeRecord(recno, record);
}

void Table::setValue(Record& record, std::size_t index, const FieldValue& value) {
    checkWritable();
    // Only a memo field in a shared open that has a memo file needs the memo header lock, byte 0
    // of the memo file, one byte long.
    if (!file_->field(index).isMemo() || options_.exclusive || !memo_)
        return file_->setValue(record, index, value);
    for (int attempt = 1;; ++attempt) {
        ScopedLock memoLock(*memo_, {0, 1}, os::LockKind::Exclusive);
        if (memoLock.held()) return file_->setValue(record, index, value);
        // The last try raises at once instead of pausing again; until then each failed try sleeps
        // kMemoLockPause.
        if (attempt == kMemoLockAttempts) {
            throw EngineError(GenCode::Write,
                              "the memo file of " + path_.filename().string() + " stays locked", 33);
        }
        rt::clock().sleep(kMemoLockPause);
    }
}

void clearProductionIndexFlag(std::string_view windowsPath) {
    // The Table exists only for this statement: the temporary unique_ptr closes it, releasing the
    // files, as soon as the flag is written.
    Table::open(windowsPath, OpenOptions{.exclusive = true})->setProductionIndexFlag(false);
}

void Table::setProductionIndexFlag(bool on) {
    checkExclusiveWrite("changing the table header");
    file_->setProductionIndexFlag(on);
    // The lock ranges are recomputed from the changed header so that they follow the current
    // layout.
    locks_ = LockLayout(file_->layout());
}

}  // namespace kx::db
