/*
 * Implements PageFile over a POSIX descriptor with positioned pread and pwrite, so no shared file
 * position moves and calls at different offsets do not disturb one another. Every failure becomes
 * a CdxError(Io) carrying the system's message. The factories either wrap a descriptor the caller
 * keeps, or open one by path that the object closes when it is destroyed.
 */
#include "platform/db/cdx/page_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {
namespace {

// Reads errno, so it must run right after the failing system call, before anything else can change
// it.
[[noreturn]] void fail(const std::string& what) {
    throw CdxError(CdxError::Code::Io, what + ": " + std::strerror(errno));
}

class DescriptorFile : public PageFile {
  public:
    DescriptorFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~DescriptorFile() override {
        if (owned_) ::close(fd_);
    }

    // Loops until `out` is full: a short read continues at the next byte, EINTR retries, and zero
    // bytes means the file ended early, which throws rather than leaving the rest unfilled.
    void read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        std::size_t done = 0;
        while (done < out.size()) {
            ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, off_t(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("index read failed");
            if (n == 0) throw CdxError(CdxError::Code::Io, "index read past the end of the file");
            done += std::size_t(n);
        }
    }

    void write(std::uint64_t offset, std::span<const std::uint8_t> data) override {
        std::size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done, off_t(offset + done));
            if (n < 0 && errno == EINTR) continue;
            // A zero-byte write also counts as failure, so the loop cannot spin without progress.
            if (n <= 0) fail("index write failed");
            done += std::size_t(n);
        }
    }

    std::uint64_t size() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) fail("index size unknown");
        return std::uint64_t(st.st_size);
    }

    void truncate(std::uint64_t size) override {
        if (::ftruncate(fd_, off_t(size)) != 0) fail("index truncate failed");
    }

    // EINVAL, which fdatasync reports for a file that cannot be synchronized, is not treated as a
    // failure.
    void flush() override {
        if (::fdatasync(fd_) != 0 && errno != EINVAL) fail("index flush failed");
    }

  private:
    int fd_;
    bool owned_;
};

// O_CLOEXEC keeps the descriptor out of programs started by exec; the 0666 mode applies only on
// creation, reduced by the umask.
std::unique_ptr<PageFile> openWithFlags(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) fail("cannot open " + path.string());
    return std::make_unique<DescriptorFile>(fd, true);
}

}  // namespace

// Not owned, so the destructor leaves the descriptor open.
std::unique_ptr<PageFile> borrowDescriptor(int fd) {
    return std::make_unique<DescriptorFile>(fd, false);
}

std::unique_ptr<PageFile> openPath(const std::filesystem::path& path, bool writable) {
    return openWithFlags(path, writable ? O_RDWR : O_RDONLY);
}

std::unique_ptr<PageFile> createPath(const std::filesystem::path& path) {
    return openWithFlags(path, O_RDWR | O_CREAT | O_TRUNC);
}

}  // namespace kx::db::cdx
