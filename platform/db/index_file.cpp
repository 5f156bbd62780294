#include "platform/db/index_file.h"

#include <chrono>
#include <thread>

#include "platform/db/engine_error.h"
#include "platform/rt/text.h"

namespace kx::db {
namespace {

// The byte of the index file whose lock orders the processes that share it: held shared while one reads
// and exclusive while one changes. Another process holds it only for one change.
constexpr std::uint64_t kIndexLockOffset = 0x7FFFFFFE;
constexpr int kIndexLockAttempts = 2000;
constexpr auto kIndexLockPause = std::chrono::milliseconds(5);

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
    bag->attach(false);
    return bag;
}

std::unique_ptr<IndexFile> IndexFile::create(const std::filesystem::path& path, OpenOptions options) {
    auto file = os::File::create(path, options.exclusive ? os::Share::Exclusive : os::Share::Shared);
    if (!file) fail(GenCode::Create, file.error(), "cannot create the index " + path.string());
    std::unique_ptr<IndexFile> bag(new IndexFile(path, options, std::move(*file)));
    bag->attach(true);
    return bag;
}

IndexFile::~IndexFile() {
    try {
        flush();
    } catch (...) {
        // Nothing to raise it to while closing; the table's own close does the same with its pages.
    }
}

void IndexFile::attach(bool empty) {
    Guard guard(*this, empty);
    guarded([&] {
        auto pages = cdx::borrowDescriptor(file_.descriptor());
        index_.emplace(empty ? cdx::CompoundIndex::create(std::move(pages))
                             : cdx::CompoundIndex::open(std::move(pages)));
        // No other process can open the file: its changed pages may wait in memory until a flush or close.
        if (options_.exclusive && !options_.readOnly) index_->deferWrites(true);
    });
}

void IndexFile::flush() {
    if (index_) guarded([&] { index_->writeKeptPages(); });
}

void IndexFile::rewrite(const std::function<void(cdx::CompoundIndex&)>& writeTags) {
    Guard guard(*this, true);
    ++changes_;
    // The old pages reach the file first, so a failed rewrite leaves no older index than before.
    flush();
    index_.reset();
    attach(true);
    guarded([&] { writeTags(*index_); });
}

std::string IndexFile::bagName() const {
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
    return corruption(what);
}

IndexFile::Guard::Guard(IndexFile& file, bool exclusive) : file_(file) {
    if (file.options_.exclusive || file.guards_++ > 0) return;
    locked_ = true;
    auto kind = exclusive ? os::LockKind::Exclusive : os::LockKind::Shared;
    for (int attempt = 0;; ++attempt) {
        os::WinError error = file.file_.lock(kIndexLockOffset, 1, kind);
        if (error == os::WinError::None) break;
        if (attempt == kIndexLockAttempts) {
            --file.guards_;
            locked_ = false;
            fail(GenCode::Lock, error, "another user holds the index " + file.path_.string());
        }
        std::this_thread::sleep_for(kIndexLockPause);
    }
    if (file.index_) {
        try {
            file.index_->refresh();
        } catch (const cdx::CdxError& failure) {
            file.file_.unlock(kIndexLockOffset, 1);
            --file.guards_;
            locked_ = false;
            throw file.translated(failure);
        }
    }
}

IndexFile::Guard::~Guard() {
    if (file_.options_.exclusive) return;
    --file_.guards_;
    if (locked_) file_.file_.unlock(kIndexLockOffset, 1);
}

}  // namespace kx::db
