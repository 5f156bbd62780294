#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace kx::db::cdx {

// The only way this library touches a file: positioned reads and writes. The table engine may pass its own
// implementation over a handle it opened (with its share modes and locks); failures throw CdxError(Io).
class PageFile {
  public:
    virtual ~PageFile() = default;
    // Fills `out` from `offset`; a read past the end of the file is an error.
    virtual void read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
    virtual void write(std::uint64_t offset, std::span<const std::uint8_t> data) = 0;
    virtual std::uint64_t size() = 0;
    virtual void truncate(std::uint64_t size) = 0;
    virtual void flush() {}
};

// A PageFile over a POSIX descriptor the caller keeps open and closes.
std::unique_ptr<PageFile> borrowDescriptor(int fd);
// Opens an existing file (read-only unless `writable`).
std::unique_ptr<PageFile> openPath(const std::filesystem::path& path, bool writable);
// Creates the file, or empties an existing one.
std::unique_ptr<PageFile> createPath(const std::filesystem::path& path);

}  // namespace kx::db::cdx
