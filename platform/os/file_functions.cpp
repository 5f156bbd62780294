/*
 * Resolves each Windows-form path to a Linux path and answers with Windows error codes. Status
 * queries share one resolve-then-stat helper. Deletion and copying pass the resolved paths to
 * eraseFile and copyFileResolved. Moves hold a file with an exclusive open while it is renamed. A
 * move across file systems releases that hold, copies with replacement refused, and erases the
 * source.
 */
#include "platform/os/file_functions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/os/file.h"
#include "platform/os/file_copy.h"
#include "platform/os/file_observer.h"
#include "platform/os/file_time.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

Result<struct stat> statusOf(std::string_view path) {
    auto resolved = resolvePath(path);
    if (!resolved) return resolved.error();
    struct stat facts {};
    // stat follows symbolic links, so a link reports its target's facts.
    if (::stat(resolved->c_str(), &facts) != 0) return winErrorFromErrno(errno, *resolved);
    return facts;
}

}  // namespace

bool fileExists(std::string_view path) {
    // Any failure, including an unresolvable path, reads as absent.
    return statusOf(path).ok();
}

Result<std::uint64_t> fileSize(std::string_view path) {
    auto facts = statusOf(path);
    if (!facts) return facts.error();
    if (S_ISDIR(facts->st_mode)) return WinError::AccessDenied;
    return static_cast<std::uint64_t>(facts->st_size);
}

Result<std::chrono::system_clock::time_point> fileTime(std::string_view path) {
    auto facts = statusOf(path);
    if (!facts) return facts.error();
    return lastWriteTime(*facts);
}

WinError deleteFile(std::string_view path) {
    auto resolved = resolvePath(path);
    if (!resolved) return resolved.error();
    return eraseFile(*resolved);
}

WinError moveFile(std::string_view from, std::string_view to) {
    auto source = resolvePath(from);
    if (!source) return source.error();
    auto target = resolvePath(to);
    if (!target) return target.error();
    // A target that resolves to the source itself differs from it only in case: the name takes the new case.
    if (*target == *source) {
        // The resolver matched the existing entry ignoring case; the leaf as written in `to`
        // supplies the new case.
        std::string leaf = leafName(to);
        if (leaf.empty()) return WinError::AlreadyExists;
        return moveResolvedFile(*source, target->parent_path() / rt::toUtf8(leaf));
    }
    return moveResolvedFile(*source, *target);
}

WinError moveResolvedFile(const fs::path& source, const fs::path& target) {
    struct stat facts {};
    if (::stat(source.c_str(), &facts) != 0) return winErrorFromErrno(errno, source);
    // An open of the file keeps it where it is, as on Windows; the exclusive open holds it while it moves.
    std::optional<File> holder;
    // Folders are not opened, since File::open refuses them; only files are held.
    if (!S_ISDIR(facts.st_mode)) {
        auto opened = File::open(source, Access::ReadOnly, Share::Exclusive);
        if (!opened) return opened.error();
        holder = std::move(*opened);
    }
    for (const fs::path& folder : {source.parent_path(), target.parent_path()}) {
        if (auto error = noteNaming(folder); error != WinError::None) return error;
    }
    // Reached when both names are the same entry; the folders were still noted.
    if (target == source) return WinError::None;
    // RENAME_NOREPLACE makes the existence check part of the rename itself, so an existing target
    // yields 183 rather than being overwritten.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return WinError::None;
    if (errno == EEXIST) return WinError::AlreadyExists;
    // Only a held file falls back to copying; a folder crossing file systems returns the mapped
    // error.
    if (errno != EXDEV || !holder) return winErrorFromErrno(errno, target);
    // The exclusive hold would refuse both the copy's shared open of the source and eraseFile's
    // exclusive one.
    holder.reset();
    // failIfExists keeps the copy from replacing a target that appeared meanwhile.
    if (auto error = copyFileResolved(source, target, true); error != WinError::None) return error;
    return eraseFile(source);
}

WinError createFolder(std::string_view path) {
    auto resolved = resolvePath(path);
    if (!resolved) return resolved.error();
    if (::mkdir(resolved->c_str(), 0777) == 0) return WinError::None;
    if (errno == EEXIST) return WinError::AlreadyExists;
    // mkdir creates one level only, so a missing parent shows as ENOENT.
    if (errno == ENOENT) return WinError::PathNotFound;
    return winErrorFromErrno(errno, *resolved);
}

WinError removeFolder(std::string_view path) {
    auto resolved = resolvePath(path);
    if (!resolved) return resolved.error();
    if (::rmdir(resolved->c_str()) == 0) return WinError::None;
    if (errno == ENOTDIR) return WinError::InvalidName;
    return winErrorFromErrno(errno, *resolved);
}

WinError copyFile(std::string_view source, std::string_view target, bool failIfExists) {
    auto from = resolvePath(source);
    if (!from) return from.error();
    auto to = resolvePath(target);
    if (!to) return to.error();
    return copyFileResolved(*from, *to, failIfExists);
}

std::string currentDirectory() {
    std::error_code ignored;
    // A failure is ignored and the empty path it leaves is converted.
    return windowsPathFromLinux(fs::current_path(ignored));
}

WinError setCurrentDirectory(std::string_view path) {
    auto resolved = resolvePath(path);
    if (!resolved) return resolved.error();
    if (::chdir(resolved->c_str()) == 0) return WinError::None;
    return errno == ENOENT ? WinError::PathNotFound : winErrorFromErrno(errno, *resolved);
}

std::string shortPath(std::string_view path) {
    return fileExists(path) ? std::string(path) : std::string();
}

}  // namespace kx::os
