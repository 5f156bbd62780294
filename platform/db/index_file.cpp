/*
 * Wraps one compound index file on disk. It opens or creates the file and attaches a
 * cdx::CompoundIndex through IndexPages. For shared opens, Guard orders processes with a one-byte
 * lock at a fixed offset; exclusive opens skip that lock. A shared writer raises an
 * unfinished-changes counter in the header for each Writing and lowers it on done(); an exclusive
 * writer sets a high mark once and clears it on flush, which is how mayNotMatch judges the index.
 * rebuild writes a new index into a temporary file and swaps it in.
 */
#include "platform/db/index_file.h"

#include <chrono>
#include <thread>

#include "platform/db/engine_error.h"
#include "platform/db/index_pages.h"
#include "platform/db/scope_guard.h"
#include "platform/os/temporary_file.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

// The byte of the index file whose lock orders the processes that share it: held shared while one reads
// and exclusive while one changes. Another process holds it only for one change.
constexpr std::uint64_t kIndexLockOffset = 0x7FFFFFFE;
// Up to 2000 sleeps of 5 ms, about ten seconds of waiting, before Guard gives up with a Lock
// error.
constexpr int kIndexLockAttempts = 2000;
constexpr auto kIndexLockPause = std::chrono::milliseconds(5);

// The mark of an exclusive open; shared opens count their writes below it.
constexpr std::uint32_t kExclusiveMark = 0x80000000u;

[[noreturn]] void fail(GenCode genCode, os::WinError error, const std::string& what) {
    throw EngineError(genCode, what + " (system code " + std::to_string(os::code(error)) + ")",
                      static_cast<int>(os::code(error)));
}

}  // namespace

IndexFile::IndexFile(std::filesystem::path path, OpenOptions options, os::File file)
    : path_(std::move(path)), options_(options), file_(std::move(file)) {}

std::unique_ptr<IndexFile> IndexFile::open(const std::filesystem::path& path, OpenOptions options) {
    auto access = options.readOnly ? os::Access::ReadOnly : os::Access::ReadWrite;
    auto share = options.exclusive ? os::Share::Exclusive : os::Share::Shared;
    auto file = os::File::open(path, access, share);
    if (!file) fail(GenCode::Open, file.error(), "cannot open the index " + path.string());
    std::unique_ptr<IndexFile> bag(new IndexFile(path, options, std::move(*file)));
    // The counter is read right after attaching, so it shows the header as found, before this open
    // writes anything.
    bag->attach();
    bag->unfinishedAtOpen_ = bag->read([](cdx::CompoundIndex& index) { return index.unfinishedChanges(); });
    return bag;
}

std::unique_ptr<IndexFile> IndexFile::create(const std::filesystem::path& path, OpenOptions options) {
    // The empty index is written whole before it takes its name: a process stopped meanwhile leaves no torn
    // file beside the table.
    os::TemporaryFile fresh(path, 0666, options.exclusive ? os::Share::Exclusive : os::Share::Shared);
    if (!fresh.isOpen()) fail(GenCode::Create, fresh.openError(), "cannot create the index " + path.string());
    try {
        // Creation failures from the cdx layer are reported as Create errors carrying the file
        // name.
        cdx::CompoundIndex::create(std::make_unique<IndexPages>(fresh.file(), path.filename().string()));
    } catch (const cdx::CdxError& failure) {
        throw EngineError(GenCode::Create, path.filename().string() + ": " + failure.what());
    }
    // On success, the temporary file's handle becomes this index's file, so it is not reopened.
    os::WinError error = fresh.putInPlace(true);
    // Another process made it first: its index is the one to use.
    if (error == os::WinError::FileExists) return open(path, options);
    if (error != os::WinError::None) fail(GenCode::Create, error, "cannot create the index " + path.string());
    std::unique_ptr<IndexFile> bag(new IndexFile(path, options, std::move(fresh.file())));
    bag->attach();
    return bag;
}

IndexFile::~IndexFile() = default;

void IndexFile::attach() {
    Guard guard(*this, false);
    guarded([&] {
        auto pages = std::make_unique<IndexPages>(file_, path_.filename().string());
        index_.emplace(cdx::CompoundIndex::open(std::move(pages)));
        // No other process can open the file: its changed pages may wait in memory until a flush or close.
        if (options_.exclusive && !options_.readOnly) index_->deferWrites(true);
    });
}

bool IndexFile::mayNotMatch() const {
    // Only an exclusive open knows that no writer is still at work.
    return options_.exclusive ? unfinishedAtOpen_ != 0 : (unfinishedAtOpen_ & kExclusiveMark) != 0;
}

void IndexFile::mark() {
    // An exclusive writable open marks the header once; marked_ keeps later writes from rewriting
    // it until flush clears it.
    if (!options_.exclusive || options_.readOnly || marked_) return;
    guarded([&] { index_->setUnfinishedChanges(kExclusiveMark, true); });
    marked_ = true;
}

IndexFile::Writing::Writing(IndexFile& file) : file_(file) {
    // An exclusive open is not counted per change; it relies on the single mark instead.
    if (!file.shared()) {
        file.mark();
        return;
    }
    // The exclusive lock is held for the whole lifetime of the Writing, and the counter is raised
    // under it.
    guard_ = std::make_unique<Guard>(file, true);
    file.guarded([&] { file.index_->setUnfinishedChanges(file.index_->unfinishedChanges() + 1, false); });
    raised_ = true;
}

IndexFile::Writing::~Writing() = default;

void IndexFile::Writing::done() {
    // done() acts only once. The counter is lowered but never below 0, e.g. a count of 0 stays 0.
    if (!raised_) return;
    raised_ = false;
    file_.guarded([&] {
        std::uint32_t count = file_.index_->unfinishedChanges();
        file_.index_->setUnfinishedChanges(count == 0 ? 0 : count - 1, false);
    });
}

std::optional<std::uint32_t> IndexFile::counterAsRebuilt() const {
    // The counter is reported only while no change has followed the rebuild; a rebuiltAt_ of 0
    // means no rebuild has happened.
    if (rebuiltAt_ == 0 || rebuiltAt_ != changes_) return std::nullopt;
    return rebuiltCounter_;
}

void IndexFile::markClosed(os::File& file, const std::string& name, bool unfinished,
                           std::optional<std::uint32_t> counter) {
    IndexPages pages(file, name);
    try {
        // Writes the mark or 0 into a file passed in separately, and updates the change counter
        // only when one is given.
        cdx::writeUnfinishedChanges(pages, unfinished ? kExclusiveMark : 0);
        if (counter) cdx::writeChangeCounter(pages, *counter);
    } catch (const cdx::CdxError& failure) {
        throw corruption(name + ": " + failure.what());
    }
}

void IndexFile::flush() {
    // Only a marked open has deferred pages to write; after they are written, the counter is
    // cleared to show the index is complete.
    if (!marked_) return;
    guarded([&] {
        index_->flush();
        index_->setUnfinishedChanges(0, false);
    });
    marked_ = false;
}

void IndexFile::rebuild(const std::function<void(cdx::CompoundIndex&)>& writeTags) {
    os::TemporaryFile replacement(path_, 0666, os::Share::Exclusive);
    if (!replacement.isOpen())
        fail(GenCode::Create, replacement.openError(), "cannot write a new index beside " + path_.string());
    // The replacement takes the owner and permissions of the existing file before any pages are
    // written.
    if (auto error = os::keepOwnerAndPermissions(replacement.descriptor(), path_);
        error != os::WinError::None)
        fail(GenCode::Create, error, "cannot give the new index the rights of " + path_.string());
    guarded([&] {
        cdx::CompoundIndex built = cdx::CompoundIndex::create(
            std::make_unique<IndexPages>(replacement.file(), path_.filename().string()));
        // Pages are held in memory and written after every tag is built; writeKeptPages is what
        // puts them on disk.
        built.deferWrites(true);
        built.writeUnordered();
        writeTags(built);
        built.writeKeptPages();
    });
    os::WinError error = replacement.putInPlace();
    // placed is checked before the error: once the new file is in place, this object switches to
    // it, and only then is any error from putInPlace reported.
    if (replacement.placed()) {
        ++changes_;
        index_.reset();
        file_ = std::move(replacement.file());
        marked_ = false;
        // The new file holds no unfinished changes from an earlier writer.
        unfinishedAtOpen_ = 0;
        attach();
        // Matching changes_ makes counterAsRebuilt valid until the next rebuild increments
        // changes_.
        rebuiltAt_ = changes_;
        rebuiltCounter_ = read([](cdx::CompoundIndex& index) { return index.changeCounter(); });
    }
    if (error != os::WinError::None)
        fail(GenCode::Write, error, "cannot replace the index " + path_.string());
}

std::string IndexFile::bagName() const {
    // For example, "orders.cdx" gives "ORDERS", the form that ordersIn compares against.
    return rt::upper(path_.stem().string());
}

EngineError IndexFile::translated(const cdx::CdxError& failure) const {
    std::string what = path_.filename().string() + ": " + failure.what();
    switch (failure.code()) {
        case cdx::CdxError::Code::Io:
            return EngineError(GenCode::Read, what);
        case cdx::CdxError::Code::Corrupt:
            return corruption(what);
        case cdx::CdxError::Code::KeyTooLong:
            return EngineError(GenCode::DataWidth, what);
        case cdx::CdxError::Code::BadArgument:
            return EngineError(GenCode::Argument, what);
        case cdx::CdxError::Code::NoSuchTag:
            return EngineError(GenCode::NoOrder, what);
        case cdx::CdxError::Code::TagExists:
            return EngineError(GenCode::Create, what);
    }
    // Any code not covered by the switch is treated as corruption.
    return corruption(what);
}

IndexFile::Guard::Guard(IndexFile& file, bool exclusive) : file_(file) {
    // Exclusive opens never lock. Nested guards only raise guards_, so the kind of lock (shared or
    // exclusive) is the outermost guard's.
    if (file.options_.exclusive || file.guards_++ > 0) return;
    locked_ = true;
    auto kind = exclusive ? os::LockKind::Exclusive : os::LockKind::Shared;
    for (int attempt = 0;; ++attempt) {
        os::WinError error = file.file_.lock(kIndexLockOffset, 1, kind);
        if (error == os::WinError::None) break;
        if (attempt == kIndexLockAttempts) {
            // The count is undone by hand, because a constructor that throws never runs its
            // destructor.
            --file.guards_;
            locked_ = false;
            fail(GenCode::Lock, error, "another user holds the index " + file.path_.string());
        }
        std::this_thread::sleep_for(kIndexLockPause);
    }
    // During attach the index does not exist yet, so there is nothing to refresh.
    if (!file.index_) return;
    // If refresh throws, the lock and the count are released before the error leaves the
    // constructor.
    ScopeGuard release([&] {
        file.file_.unlock(kIndexLockOffset, 1);
        --file.guards_;
        locked_ = false;
    });
    // Refreshing after taking the lock picks up changes other processes made to the index.
    file.guarded([&] { file.index_->refresh(); });
    release.dismiss();
}

IndexFile::Guard::~Guard() {
    // Exclusive opens never counted or locked, so there is nothing to undo.
    if (file_.options_.exclusive) return;
    --file_.guards_;
    // Only the guard that took the lock releases it; nested guards just lower the count.
    if (locked_) file_.file_.unlock(kIndexLockOffset, 1);
}

}  // namespace kx::db
