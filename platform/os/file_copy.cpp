/*
 * Builds a replacement for a target from a source. The source is opened shared and an existing
 * target is held exclusively. The bytes go into a TemporaryFile beside the target, then an
 * optional adjust callback runs, then the target's owner and permissions and the source's times
 * are applied. putInPlace renames the copy over the target and only then lets the held target go.
 * copyFileResolved runs stageCopy and putInPlace back to back.
 */
#include "platform/os/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/os/file.h"
#include "platform/os/file_observer.h"
#include "platform/os/temporary_file.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// Copies every byte of `from` to `to`: in the kernel where it can, else through a buffer.
WinError copyBytes(int from, int to) {
    // Called before the first byte reaches `to`; an error leaves it unwritten.
    if (auto error = noteChange(to); error != WinError::None) return error;
    for (;;) {
        // Null offsets make the kernel use and advance both descriptors' file offsets, up to 1 GiB
        // per call; 0 means the source is exhausted.
        ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0) return WinError::None;
        if (copied > 0) continue;
        if (errno == EINTR) continue;
        // These codes mean no kernel copy between these files. Because the offsets already
        // advanced, the buffered loop resumes where the kernel stopped.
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

}  // namespace

Result<StagedCopy> stageCopy(const fs::path& source, const fs::path& target,
                             const std::function<WinError(File&)>& adjust) {
    auto from = File::open(source, Access::ReadOnly, Share::Shared);
    if (!from) return from.error();
    struct stat sourceFacts {};
    if (::fstat(from->descriptor(), &sourceFacts) != 0) return winErrorFromErrno(errno);

    // The target, when present, is held exclusively until the copy replaces it: nobody else may have it open.
    StagedCopy staged;
    struct stat targetFacts {};
    // A missing target is not held; an existing one someone has open makes the stage fail with the
    // open's error.
    if (::stat(target.c_str(), &targetFacts) == 0) {
        auto held = File::open(target, Access::ReadWrite, Share::Exclusive);
        if (!held) return held.error();
        staged.heldTarget = std::move(*held);
    }

    // Only the source's rwx bits are passed on; setuid, setgid and sticky bits are dropped.
    staged.copy = std::make_unique<TemporaryFile>(target, sourceFacts.st_mode & 0777);
    TemporaryFile& copy = *staged.copy;
    if (!copy.isOpen()) return copy.openError();
    if (auto error = copyBytes(from->descriptor(), copy.descriptor()); error != WinError::None) return error;
    if (adjust) {
        if (auto error = adjust(copy.file()); error != WinError::None) return error;
    }
    // A replaced file keeps its owner and permissions, as when overwritten in place; the copy keeps the
    // source's time of last write.
    if (auto error = keepOwnerAndPermissions(copy.descriptor(), target); error != WinError::None)
        return error;
    // Set after adjust, since its writes would otherwise move the time of last write.
    struct timespec times[2] = {sourceFacts.st_atim, sourceFacts.st_mtim};
    if (::futimens(copy.descriptor(), times) != 0) return winErrorFromErrno(errno);
    return staged;
}

WinError StagedCopy::putInPlace(bool noReplace) {
    WinError error = copy->putInPlace(noReplace);
    // Released whether or not the rename succeeded.
    heldTarget.reset();
    return error;
}

WinError copyFileResolved(const fs::path& source, const fs::path& target, bool failIfExists) {
    // Refuses early before any copying; putInPlace(noReplace) checks again at the rename itself.
    if (failIfExists && ::access(target.c_str(), F_OK) == 0) return WinError::FileExists;
    auto staged = stageCopy(source, target);
    if (!staged) return staged.error();
    return staged->putInPlace(failIfExists);
}

}  // namespace kx::os
