/*
 * Replaces a table's files by copies of another table's. Each file is first staged beside its
 * target by os::stageCopy, with an adjust step that edits the copy: the table header's
 * production-index mark is set to match whether the source has an index, and the copied index is
 * marked closed. The staged files are then renamed into place, index first, then memo, then table.
 * Only then is the new index marked open, or an old index with no replacement erased. Each system
 * failure becomes an EngineError that carries the system's code.
 */
#include "platform/db/table_copy.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/db/engine_error.h"
#include "platform/db/index_file.h"
#include "platform/db/table_layout.h"
#include "platform/os/file_copy.h"
#include "platform/os/windows_path.h"

namespace kx::db {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(GenCode genCode, os::WinError error, const std::string& what) {
    // The system code goes both into the message and, as a number, into the error itself.
    throw EngineError(genCode, what + " (system code " + std::to_string(os::code(error)) + ")",
                      static_cast<int>(os::code(error)));
}

void check(os::WinError error, GenCode genCode, const std::string& what) {
    if (error != os::WinError::None) fail(genCode, error, what);
}

// The Linux path of a Windows-form path whose extension is replaced (".dbf" by ".fpt" or ".cdx").
fs::path sibling(std::string_view windowsPath, std::string_view extension) {
    std::string path(windowsPath);
    std::size_t nameStart = path.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    // For "C:\data\sales.dbf" with ".fpt": the last separator is at 7, so nameStart is 8; the dot
    // at 13 is past it and is cut, giving "C:\data\sales.fpt". A dot in a folder name lies before
    // nameStart and is kept. An empty extension leaves the path as given.
    std::size_t dot = path.rfind('.');
    if (!extension.empty() && dot != std::string::npos && dot >= nameStart) path.erase(dot);
    path += extension;
    auto resolved = os::resolvePath(path);
    if (!resolved) fail(GenCode::Open, resolved.error(), "cannot find the path " + path);
    return *resolved;
}

// The production-index mark of a table header, set or cleared in place (left alone when it says so).
os::WinError markIndexIn(os::File& table, bool withIndex) {
    std::array<std::byte, 1> flags{};
    auto got = table.readAt(28, flags);
    if (!got) return got.error();
    // No byte at offset 28 means the header is too short to hold the mark.
    if (*got < 1) return os::WinError::BadFormat;
    auto wanted = std::byte(withIndex ? std::to_integer<std::uint8_t>(flags[0]) | kFlagProductionIndex
                                      : std::to_integer<std::uint8_t>(flags[0]) & ~kFlagProductionIndex);
    // A header that already says the wanted thing is not rewritten.
    if (wanted == flags[0]) return os::WinError::None;
    flags[0] = wanted;
    return table.writeAt(28, flags);
}

os::StagedCopy staged(const fs::path& from, const fs::path& to,
                      const std::function<os::WinError(os::File&)>& adjust = {}) {
    auto copy = os::stageCopy(from, to, adjust);
    check(copy.error(), GenCode::Create, "cannot copy " + from.string() + " to " + to.string());
    return std::move(*copy);
}

void place(os::StagedCopy& copy, const fs::path& to) {
    check(copy.putInPlace(), GenCode::Write, "cannot put the copy in place of " + to.string());
}

// Marks the index of the old table, durably, before anything else moves; an index too damaged to carry the
// mark is not trusted by any open anyway.
void markOldIndex(const fs::path& index) {
    auto file = os::File::open(index, os::Access::ReadWrite, os::Share::Exclusive);
    check(file.error(), GenCode::Open, "cannot open the index " + index.string());
    try {
        IndexFile::markClosed(*file, index.filename().string(), true);
    } catch (const EngineError& failure) {
        if (failure.genCode() != GenCode::Corruption) throw;
        return;
    }
    // The sync must come before the table is renamed over, so that a power cut cannot leave the
    // new table beside an old index that looks valid.
    check(file->sync(), GenCode::Write, "cannot make the mark of " + index.string() + " durable");
}

}  // namespace

void replaceTableByCopy(std::string_view source, std::string_view target,
                        std::optional<std::uint32_t> indexCounter) {
    const fs::path sourceTable = sibling(source, ""), targetTable = sibling(target, "");
    const fs::path sourceMemo = sibling(source, ".fpt"), targetMemo = sibling(target, ".fpt");
    const fs::path sourceIndex = sibling(source, ".cdx"), targetIndex = sibling(target, ".cdx");
    // The same answer sets the copied header's mark and decides whether an old index is erased.
    const bool withIndex = fs::exists(sourceIndex);

    os::StagedCopy table =
        staged(sourceTable, targetTable, [&](os::File& copy) { return markIndexIn(copy, withIndex); });
    std::optional<os::StagedCopy> memo;
    if (fs::exists(sourceMemo)) memo = staged(sourceMemo, targetMemo);
    std::optional<os::StagedCopy> index;
    if (withIndex) {
        index = staged(sourceIndex, targetIndex, [&](os::File& copy) {
            IndexFile::markClosed(copy, targetIndex.filename().string(), true, indexCounter);
            return os::WinError::None;
        });
    }

    // Until the table is in place, whatever index stands beside it is marked: the next open rebuilds it.
    const bool oldIndex = !withIndex && fs::exists(targetIndex);
    if (index) place(*index, targetIndex);
    if (oldIndex) markOldIndex(targetIndex);
    if (memo) place(*memo, targetMemo);
    // The table is renamed last, so every index beside it stays marked until it is in place.
    place(table, targetTable);
    // Only now, with the table in place, is the new index marked as matching it.
    if (index) IndexFile::markClosed(index->copy->file(), targetIndex.filename().string(), false);
    // The erase waits until the copied header, which announces no index, is in place.
    if (oldIndex)
        check(os::eraseFile(targetIndex), GenCode::Write,
              "cannot erase the old index " + targetIndex.string());
}

}  // namespace kx::db
