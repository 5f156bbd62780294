/*
 * Wraps a descriptor with a Windows-style access and share mode. Each open first asks the system
 * for a writable descriptor, then takes an open-file-description lock on the byte at
 * kShareLockOffset to carry its share mode. Emptying opens take that byte exclusively before
 * truncating, then drop to shared if asked. Reads, writes, truncation and syncs act on the stored
 * descriptor and check the stored access mode. Caller byte-range locks are confined below the
 * share byte. eraseFile reuses the same share byte to refuse deleting a file another open holds.
 */
#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "platform/os/file_observer.h"

namespace kx::os {
namespace {

// Offsets and sizes above this cannot be passed to the system and are refused with
// InvalidParameter.
constexpr std::uint64_t kLargestOffset = std::numeric_limits<off_t>::max();

short lockType(LockKind kind) {
    return kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK;
}

// SEEK_SET makes l_start absolute. A zero length would mean "to end of file" for fcntl, but
// validRange never lets one through and the share byte always uses 1.
struct flock lockRequest(short type, std::uint64_t offset, std::uint64_t length) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(offset);
    request.l_len = static_cast<off_t>(length);
    return request;
}

// Sets or clears a lock on an open file description without waiting; false with errno set when refused.
bool setLock(int descriptor, short type, std::uint64_t offset, std::uint64_t length) {
    struct flock request = lockRequest(type, offset, length);
    // F_OFD_SETLK never waits; only an interrupted call is retried.
    while (::fcntl(descriptor, F_OFD_SETLK, &request) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// fcntl may report a conflicting lock with either code.
bool refusedByOtherLock(int error) {
    return error == EAGAIN || error == EACCES;
}

// Opens for reading and writing, or for reading only where the system refuses writing and the caller only
// reads. Directories are refused as Windows refuses them.
Result<int> openDescriptor(const std::filesystem::path& path, Access access, int extraFlags = 0) {
    // The read-only retry happens only for ReadOnly access, and only on these three refusals. 0666
    // applies only when O_CREAT creates the file and is reduced by the umask.
    int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | extraFlags, 0666);
    if (descriptor < 0 && access == Access::ReadOnly &&
        (errno == EACCES || errno == EROFS || errno == ETXTBSY))
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags, 0666);
    if (descriptor < 0) return winErrorFromErrno(errno, path);
    struct stat facts {};
    // A descriptor that names a folder, or that cannot be examined, is closed here so the caller
    // never owns it.
    if (::fstat(descriptor, &facts) != 0 || S_ISDIR(facts.st_mode)) {
        ::close(descriptor);
        return WinError::AccessDenied;
    }
    return descriptor;
}

// TruncateExisting adds no O_TRUNC: emptying is done by ftruncate only after the exclusive share
// lock is held.
int creationFlags(Disposition disposition) {
    switch (disposition) {
        case Disposition::CreateNew:
            return O_CREAT | O_EXCL;
        case Disposition::CreateAlways:
        case Disposition::OpenAlways:
            return O_CREAT;
        default:
            return 0;
    }
}

bool writable(int descriptor) {
    return (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDWR;
}

// Takes the share byte for `share`; a read-only descriptor can only hold it shared.
WinError takeShareLock(int descriptor, Share share) {
    // A read-only descriptor cannot hold F_WRLCK, so an exclusive request on one falls back to a
    // read lock.
    short type = share == Share::Exclusive && writable(descriptor) ? F_WRLCK : F_RDLCK;
    if (setLock(descriptor, type, kShareLockOffset, 1)) return WinError::None;
    return refusedByOtherLock(errno) ? WinError::SharingViolation : winErrorFromErrno(errno);
}

bool validRange(std::uint64_t offset, std::uint64_t length) {
    // Written as a subtraction so offset plus length cannot overflow. Example: offset 2^62-10 with
    // length 10 passes, length 11 is refused, so no caller lock reaches the share byte.
    return length > 0 && offset < kShareLockOffset && length <= kShareLockOffset - offset;
}

}  // namespace

Result<File> File::open(const std::filesystem::path& path, Access access, Share share,
                        Disposition disposition) {
    bool empties = disposition == Disposition::CreateAlways || disposition == Disposition::TruncateExisting;
    // Only when the open may create a missing file is noteNaming told of the folder; an error from
    // it stops the open before anything is created.
    if (creationFlags(disposition) != 0 && ::access(path.c_str(), F_OK) != 0) {
        if (auto error = noteNaming(path.parent_path()); error != WinError::None) return error;
    }
    // Emptying needs a writable descriptor even for ReadOnly access; the File keeps the caller's
    // access, so writeAt and truncate still refuse.
    auto descriptor = openDescriptor(path, empties ? Access::ReadWrite : access, creationFlags(disposition));
    if (!descriptor) return descriptor.error();
    // Built before any lock, so every early return below destroys it and closes the descriptor,
    // dropping any lock taken.
    File file(*descriptor, access, share);
    if (!empties) {
        if (auto error = takeShareLock(*descriptor, share); error != WinError::None) return error;
        return file;
    }
    // Only an open that excludes every other may empty the file; it then keeps the share mode asked for.
    if (auto error = takeShareLock(*descriptor, Share::Exclusive); error != WinError::None) return error;
    if (auto error = noteChange(*descriptor); error != WinError::None) return error;
    if (::ftruncate(*descriptor, 0) != 0) return winErrorFromErrno(errno);
    if (share == Share::Shared) {
        // A second F_OFD_SETLK on the same description replaces its write lock with a read lock
        // rather than adding one.
        if (auto error = takeShareLock(*descriptor, Share::Shared); error != WinError::None) return error;
    }
    return file;
}

Result<File> File::create(const std::filesystem::path& path, Share share) {
    return open(path, Access::ReadWrite, share, Disposition::CreateAlways);
}

Result<File> File::adopt(int descriptor, Access access, Share share) {
    File file(descriptor, access, share);
    // On refusal, `file` is destroyed and closes the adopted descriptor.
    if (auto error = takeShareLock(descriptor, share); error != WinError::None) return error;
    return file;
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), access_(other.access_), share_(other.share_) {}

File& File::operator=(File&& other) noexcept {
    // Without this guard, close() would shut the descriptor about to be taken back from itself.
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        access_ = other.access_;
        share_ = other.share_;
    }
    return *this;
}

File::~File() {
    close();
}

void File::close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

Result<std::size_t> File::readAt(std::uint64_t offset, std::span<std::byte> buffer) const {
    if (offset > kLargestOffset) return WinError::InvalidParameter;
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t got = ::pread(descriptor_, buffer.data() + done, buffer.size() - done,
                              static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return winErrorFromErrno(errno);
        // End of file: the count so far is returned. Example: 10-byte file, offset 6, 8-byte
        // buffer gives 4.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

WinError File::writeAt(std::uint64_t offset, std::span<const std::byte> bytes) {
    if (access_ != Access::ReadWrite) return WinError::AccessDenied;
    // Subtraction keeps the check from overflowing: offset plus the byte count must stay within
    // kLargestOffset.
    if (offset > kLargestOffset - bytes.size()) return WinError::InvalidParameter;
    // Called before any byte changes, so an error from it leaves the file untouched.
    if (auto error = noteChange(descriptor_); error != WinError::None) return error;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(descriptor_, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return winErrorFromErrno(errno);
        done += static_cast<std::size_t>(put);
    }
    return WinError::None;
}

Result<std::uint64_t> File::size() const {
    struct stat facts {};
    if (::fstat(descriptor_, &facts) != 0) return winErrorFromErrno(errno);
    return static_cast<std::uint64_t>(facts.st_size);
}

WinError File::truncate(std::uint64_t size) {
    if (access_ != Access::ReadWrite) return WinError::AccessDenied;
    if (size > kLargestOffset) return WinError::InvalidParameter;
    if (auto error = noteChange(descriptor_); error != WinError::None) return error;
    if (::ftruncate(descriptor_, static_cast<off_t>(size)) != 0) return winErrorFromErrno(errno);
    return WinError::None;
}

WinError File::sync() {
    if (::fdatasync(descriptor_) != 0) return winErrorFromErrno(errno);
    // Called only after fdatasync succeeds.
    noteSync(descriptor_);
    return WinError::None;
}

WinError File::lock(std::uint64_t offset, std::uint64_t length, LockKind kind) {
    if (!validRange(offset, length)) return WinError::InvalidParameter;
    // fcntl needs a writable descriptor for F_WRLCK, so this is refused up front as AccessDenied
    // rather than with the system's code.
    if (kind == LockKind::Exclusive && !writable(descriptor_)) return WinError::AccessDenied;
    if (setLock(descriptor_, lockType(kind), offset, length)) return WinError::None;
    return refusedByOtherLock(errno) ? WinError::LockViolation : winErrorFromErrno(errno);
}

WinError File::unlock(std::uint64_t offset, std::uint64_t length) {
    if (!validRange(offset, length)) return WinError::InvalidParameter;
    // POSIX treats unlocking a range that holds no lock as success.
    if (setLock(descriptor_, F_UNLCK, offset, length)) return WinError::None;
    return winErrorFromErrno(errno);
}

Result<bool> File::lockedElsewhere(std::uint64_t offset, std::uint64_t length, LockKind kind) const {
    if (!validRange(offset, length)) return WinError::InvalidParameter;
    struct flock request = lockRequest(lockType(kind), offset, length);
    // GETLK ignores locks of this same open file description and sets l_type to F_UNLCK when
    // nothing conflicts.
    if (::fcntl(descriptor_, F_OFD_GETLK, &request) != 0) return winErrorFromErrno(errno);
    return request.l_type != F_UNLCK;
}

WinError eraseFile(const std::filesystem::path& path) {
    auto file = File::open(path, Access::ReadOnly, Share::Exclusive);
    if (!file) return file.error();
    // A read-only descriptor could only take the share byte shared: make sure no other open holds it at all.
    if (!writable(file->descriptor())) {
        struct flock request = lockRequest(F_WRLCK, kShareLockOffset, 1);
        if (::fcntl(file->descriptor(), F_OFD_GETLK, &request) != 0) return winErrorFromErrno(errno);
        if (request.l_type != F_UNLCK) return WinError::SharingViolation;
    }
    if (auto error = noteNaming(path.parent_path()); error != WinError::None) return error;
    // The file stays open and its share lock held until this returns, so no open following the
    // share protocol can take the file between the check and the unlink.
    if (::unlink(path.c_str()) != 0) return winErrorFromErrno(errno, path);
    return WinError::None;
}

}  // namespace kx::os
