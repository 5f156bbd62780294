#include "platform/os/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/os/file.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// A temporary file beside the target, erased unless it was renamed into place.
class TemporaryFile {
  public:
    // Created with `mode` less the process's umask, as a new file of that mode would be.
    TemporaryFile(const fs::path& target, mode_t mode) {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            fs::path candidate =
                target.parent_path() / (".~kx" + target.filename().native() + "." + std::to_string(random()));
            descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (descriptor_ >= 0) path_ = candidate;
            if (descriptor_ < 0 && errno != EEXIST) break;
        }
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }
    const fs::path& path() const { return path_; }
    void keep() { path_.clear(); }

  private:
    int descriptor_ = -1;
    fs::path path_;
};

// Copies every byte of `from` to `to`: in the kernel where it can, else through a buffer.
WinError copyBytes(int from, int to) {
    for (;;) {
        ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0) return WinError::None;
        if (copied > 0) continue;
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) break;
        return winErrorFromErrno(errno);
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0) return WinError::None;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return winErrorFromErrno(errno);
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return winErrorFromErrno(errno);
            done += put;
        }
    }
}

WinError syncFolder(const fs::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return winErrorFromErrno(errno, folder);
    int result = ::fsync(descriptor);
    ::close(descriptor);
    return result == 0 ? WinError::None : winErrorFromErrno(errno);
}

}  // namespace

WinError copyFileResolved(const fs::path& source, const fs::path& target, bool failIfExists) {
    auto from = File::open(source, Access::ReadOnly, Share::Shared);
    if (!from) return from.error();
    struct stat sourceFacts {};
    if (::fstat(from->descriptor(), &sourceFacts) != 0) return winErrorFromErrno(errno);

    // The target, when present, is held exclusively until the copy replaces it: nobody else may have it open.
    std::optional<File> oldTarget;
    struct stat targetFacts {};
    bool replacing = ::stat(target.c_str(), &targetFacts) == 0;
    if (replacing) {
        if (failIfExists) return WinError::FileExists;
        auto held = File::open(target, Access::ReadWrite, Share::Exclusive);
        if (!held) return held.error();
        oldTarget = std::move(*held);
    }

    TemporaryFile copy(target, sourceFacts.st_mode & 0777);
    if (copy.descriptor() < 0) return winErrorFromErrno(errno, target);
    if (auto error = copyBytes(from->descriptor(), copy.descriptor()); error != WinError::None) return error;
    // A replaced file keeps its owner and permissions, as when overwritten in place; the copy keeps the
    // source's time of last write.
    if (replacing) {
        if (::fchown(copy.descriptor(), targetFacts.st_uid, targetFacts.st_gid) != 0 && errno != EPERM)
            return winErrorFromErrno(errno);
        if (::fchmod(copy.descriptor(), targetFacts.st_mode & 07777) != 0) return winErrorFromErrno(errno);
    }
    struct timespec times[2] = {sourceFacts.st_atim, sourceFacts.st_mtim};
    if (::futimens(copy.descriptor(), times) != 0 || ::fsync(copy.descriptor()) != 0)
        return winErrorFromErrno(errno);

    unsigned int flags = failIfExists ? RENAME_NOREPLACE : 0;
    if (::renameat2(AT_FDCWD, copy.path().c_str(), AT_FDCWD, target.c_str(), flags) != 0)
        return errno == EEXIST ? WinError::FileExists : winErrorFromErrno(errno, target);
    copy.keep();
    return syncFolder(target.parent_path());
}

}  // namespace kx::os
