#pragma once
// Files opened with a Windows-like access and share mode, for the table engine and the file functions.
//
// Share modes are open-file-description byte-range locks (fcntl F_OFD_SETLK) on one byte far beyond any real
// file size (kShareLockOffset): an exclusive open holds it exclusively, a shared open holds it shared. So an
// exclusive open excludes every other open of the file, in this process or another, and a shared open
// excludes an exclusive one; a refused open fails with SharingViolation (32). The locks belong to the open
// file description, not to the process, so closing another descriptor of the same file never drops them
// (classic POSIX process locks would vanish).
//
// Every open asks for reading and writing from the system when it may, whatever the access mode, because an
// exclusive byte-range lock needs a writable descriptor; the access mode is then enforced here. A file the
// process may only read is opened read-only, and an exclusive open of it then holds the share byte shared
// only: it still excludes exclusive opens, but not other shared ones.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/os/win_error.h"

namespace kx::os {

enum class Access { ReadOnly, ReadWrite };
enum class Share { Exclusive, Shared };
enum class LockKind { Shared, Exclusive };
// What an open does about a missing or existing file, as Windows' creation modes.
enum class Disposition {
    OpenExisting,      // fails with 2 when missing
    CreateNew,         // fails with 80 when present
    CreateAlways,      // creates, or empties an existing file
    OpenAlways,        // creates when missing, keeps the contents otherwise
    TruncateExisting,  // empties an existing file; fails with 2 when missing
};

// The byte whose lock carries an open's share mode: 2^62. Byte-range locks of callers stay below 2^62.
inline constexpr std::uint64_t kShareLockOffset = std::uint64_t{1} << 62;

class File {
  public:
    // Opens a file. An open that empties the file fails with SharingViolation, leaving the file as it was,
    // when another open holds it.
    static Result<File> open(const std::filesystem::path& path, Access access, Share share,
                             Disposition disposition = Disposition::OpenExisting);
    // Creates a file, or empties an existing one, open for reading and writing.
    static Result<File> create(const std::filesystem::path& path, Share share);
    // Takes over a descriptor this layer's own code opened for reading and writing, with the share mode asked
    // for; the descriptor is closed when the share mode is refused.
    static Result<File> adopt(int descriptor, Access access, Share share);

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool isOpen() const { return descriptor_ >= 0; }
    Access access() const { return access_; }
    Share share() const { return share_; }
    // Closes the file, releasing its share mode and every byte-range lock it holds.
    void close();

    // Reads up to buffer.size() bytes at `offset`; fewer only at the end of the file.
    Result<std::size_t> readAt(std::uint64_t offset, std::span<std::byte> buffer) const;
    // Writes all of `bytes` at `offset`.
    WinError writeAt(std::uint64_t offset, std::span<const std::byte> bytes);
    Result<std::uint64_t> size() const;
    WinError truncate(std::uint64_t size);
    // Makes the written bytes durable.
    WinError sync();

    // Takes a byte-range lock without waiting: LockViolation (33) when another open holds a conflicting lock.
    // A lock this open already holds over the range is replaced (POSIX rules), not refused as on Windows.
    WinError lock(std::uint64_t offset, std::uint64_t length, LockKind kind);
    WinError unlock(std::uint64_t offset, std::uint64_t length);
    // Whether another open holds a lock that would refuse `kind` over the range.
    Result<bool> lockedElsewhere(std::uint64_t offset, std::uint64_t length, LockKind kind) const;

    int descriptor() const { return descriptor_; }

  private:
    File(int descriptor, Access access, Share share)
        : descriptor_(descriptor), access_(access), share_(share) {}

    int descriptor_ = -1;
    Access access_ = Access::ReadOnly;
    Share share_ = Share::Shared;
};

// Erases a file; fails with SharingViolation when an open holds it.
WinError eraseFile(const std::filesystem::path& path);

}  // namespace kx::os
