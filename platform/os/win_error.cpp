/*
 * Maps errno values to Windows error codes and keeps each thread's last failure code. The path is
 * used only for ENOENT, where the state of the path's folder decides between a missing file and a
 * missing path.
 */
#include "platform/os/win_error.h"

#include <sys/stat.h>

#include <cerrno>

namespace kx::os {
namespace {

bool folderExists(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare name has no folder part, so it counts as present and ENOENT gives FileNotFound.
    if (folder.empty()) return true;
    struct stat facts {};
    // A regular file standing where the folder should be counts as missing.
    return ::stat(folder.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

// thread_local keeps each thread's failure apart, as GetLastError does.
thread_local WinError lastFailure = WinError::None;

}  // namespace

WinError lastError() {
    return lastFailure;
}

void setLastError(WinError error) {
    lastFailure = error;
}

WinError winErrorFromErrno(int error, const std::filesystem::path& path) {
    switch (error) {
        case 0:
            return WinError::None;
        case ENOENT:
            // For "/a/b/c.txt", ENOENT gives FileNotFound (2) when /a/b is a folder, and
            // PathNotFound (3) otherwise.
            return path.empty() || folderExists(path) ? WinError::FileNotFound : WinError::PathNotFound;
        case ENOTDIR:
        case ELOOP:
            return WinError::PathNotFound;
        case EMFILE:
        case ENFILE:
            return WinError::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return WinError::AccessDenied;
        case ENOMEM:
            return WinError::NotEnoughMemory;
        case EXDEV:
            return WinError::NotSameDevice;
        case EAGAIN:
        case EBUSY:
        case ETXTBSY:
            return WinError::SharingViolation;
        case EEXIST:
            return WinError::FileExists;
        case EBADF:
            return WinError::InvalidHandle;
        case EINVAL:
            return WinError::InvalidParameter;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return WinError::DiskFull;
        case ENOTEMPTY:
            return WinError::DirectoryNotEmpty;
        case ENAMETOOLONG:
            return WinError::FileNameTooLong;
        // Every errno not listed here becomes GeneralFailure (31).
        default:
            return WinError::GeneralFailure;
    }
}

}  // namespace kx::os
