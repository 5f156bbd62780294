/*
 * Writes a file's new contents under a hidden random name in the target's folder, then renames it
 * over the target, so the target is either the old file or the whole new one. The constructor
 * follows links, creates the file with O_EXCL, retries on name clashes and keeps any failure in
 * openError_. putInPlace syncs the bytes, renames, then syncs the folder. The destructor erases
 * the temporary name unless the rename cleared it. replaceFileContents runs these steps in order,
 * calling keepOwnerAndPermissions between opening and writing.
 */
#include "platform/os/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "platform/os/file_observer.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// A link is written through, as Windows writes through it, rather than replaced by a plain file.
fs::path throughLinks(const fs::path& target) {
    // canonical fails for a target that does not exist yet, and the path is then kept as given.
    std::error_code error;
    fs::path real = fs::canonical(target, error);
    return error ? target : real;
}

}  // namespace

WinError syncFolder(const fs::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder is passed so that ENOENT can tell a missing folder from a missing entry.
    if (descriptor < 0) return winErrorFromErrno(errno, folder);
    int result = ::fsync(descriptor);
    if (result == 0) noteSync(descriptor);
    ::close(descriptor);
    return result == 0 ? WinError::None : winErrorFromErrno(errno);
}

TemporaryFile::TemporaryFile(const fs::path& target, mode_t mode, Share share)
    : target_(throughLinks(target)) {
    openError_ = noteNaming(target_.parent_path());
    if (openError_ != WinError::None) return;
    std::random_device random;
    // O_EXCL never opens an existing file, so a clash only costs another random name; after 100
    // clashes the file stays closed with FileExists.
    for (int attempt = 0; attempt < 100 && !file_.isOpen(); ++attempt) {
        fs::path candidate =
            target_.parent_path() / (".~kx" + target_.filename().native() + "." + std::to_string(random()));
        int descriptor = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) {
            openError_ = winErrorFromErrno(errno, target_);
            return;
        }
        // Set before adopting, so the destructor erases the created name even when adopt fails.
        path_ = candidate;
        auto adopted = File::adopt(descriptor, Access::ReadWrite, share);
        if (!adopted) {
            openError_ = adopted.error();
            return;
        }
        file_ = std::move(*adopted);
    }
    if (!file_.isOpen()) openError_ = WinError::FileExists;
}

TemporaryFile::~TemporaryFile() {
    file_.close();
    if (!path_.empty()) ::unlink(path_.c_str());
}

WinError TemporaryFile::putInPlace(bool noReplace) {
    // The bytes are made durable before the rename, so the target's name never points at bytes
    // that are not on disk.
    if (auto error = file_.sync(); error != WinError::None) return error;
    if (auto error = noteNaming(target_.parent_path()); error != WinError::None) return error;
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), noReplace ? RENAME_NOREPLACE : 0) !=
        0)
        return errno == EEXIST ? WinError::FileExists : winErrorFromErrno(errno, target_);
    // The name now belongs to the target, so clearing it keeps the destructor from erasing the
    // target.
    path_.clear();
    placed_ = true;
    return syncFolder(target_.parent_path());
}

WinError keepOwnerAndPermissions(int descriptor, const fs::path& replaced) {
    struct stat facts {};
    if (::stat(replaced.c_str(), &facts) != 0) return WinError::None;
    // EPERM is tolerated because a process that may not hand the file to another owner still
    // copies the permissions.
    if (::fchown(descriptor, facts.st_uid, facts.st_gid) != 0 && errno != EPERM)
        return winErrorFromErrno(errno);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    if (::fchmod(descriptor, facts.st_mode & 07777) != 0) return winErrorFromErrno(errno);
    return WinError::None;
}

WinError replaceFileContents(const fs::path& path, std::string_view bytes) {
    TemporaryFile file(path, 0666);
    if (!file.isOpen()) return file.openError();
    // Applied before writing and renaming, so the target never appears with the temporary file's
    // mode.
    if (auto error = keepOwnerAndPermissions(file.descriptor(), path); error != WinError::None) return error;
    if (auto error = file.file().writeAt(0, std::as_bytes(std::span(bytes))); error != WinError::None)
        return error;
    return file.putInPlace();
}

}  // namespace kx::os
