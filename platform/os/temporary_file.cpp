#include "platform/os/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace kx::os {
namespace {

namespace fs = std::filesystem;

WinError syncFolder(const fs::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return winErrorFromErrno(errno, folder);
    int result = ::fsync(descriptor);
    ::close(descriptor);
    return result == 0 ? WinError::None : winErrorFromErrno(errno);
}

// A link is written through, as Windows writes through it, rather than replaced by a plain file.
fs::path throughLinks(const fs::path& target) {
    std::error_code error;
    fs::path real = fs::canonical(target, error);
    return error ? target : real;
}

}  // namespace

TemporaryFile::TemporaryFile(const fs::path& target, mode_t mode) : target_(throughLinks(target)) {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        fs::path candidate =
            target_.parent_path() / (".~kx" + target_.filename().native() + "." + std::to_string(random()));
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor_ >= 0) path_ = candidate;
        if (descriptor_ < 0 && errno != EEXIST) break;
    }
}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!path_.empty()) ::unlink(path_.c_str());
}

WinError TemporaryFile::putInPlace(bool noReplace) {
    if (::fsync(descriptor_) != 0) return winErrorFromErrno(errno);
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), noReplace ? RENAME_NOREPLACE : 0) !=
        0)
        return errno == EEXIST ? WinError::FileExists : winErrorFromErrno(errno, target_);
    path_.clear();
    return syncFolder(target_.parent_path());
}

WinError keepOwnerAndPermissions(int descriptor, const fs::path& replaced) {
    struct stat facts {};
    if (::stat(replaced.c_str(), &facts) != 0) return WinError::None;
    if (::fchown(descriptor, facts.st_uid, facts.st_gid) != 0 && errno != EPERM)
        return winErrorFromErrno(errno);
    if (::fchmod(descriptor, facts.st_mode & 07777) != 0) return winErrorFromErrno(errno);
    return WinError::None;
}

WinError replaceFileContents(const fs::path& path, std::string_view bytes) {
    TemporaryFile file(path, 0666);
    if (file.descriptor() < 0) return winErrorFromErrno(errno, path);
    if (auto error = keepOwnerAndPermissions(file.descriptor(), path); error != WinError::None) return error;
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t put = ::write(file.descriptor(), bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return winErrorFromErrno(errno);
        done += static_cast<std::size_t>(put);
    }
    return file.putInPlace();
}

}  // namespace kx::os
