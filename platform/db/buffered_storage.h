#pragma once
// A few large pages of a file kept in memory, so that scans and bulk appends make few system calls. Memory
// stays bounded whatever the file's size. With buffering off every call goes straight to the file, which is
// what a table shared with other processes needs.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/db/storage.h"

namespace kx::db {

class BufferedStorage final : public Storage {
  public:
    explicit BufferedStorage(Storage& file, std::size_t pageSize = 64 * 1024, std::size_t pageCount = 8);
    ~BufferedStorage() override;

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    std::uint64_t size() override;
    void resize(std::uint64_t newSize) override;
    void flush() override;
    void sync() override;

    // Writes back and forgets every page; while off, reads and writes go straight to the file.
    void setBuffering(bool on);
    // Writes bytes to the file at once, past the pages (a page holding them keeps them too).
    void writeThrough(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Called before a changed page must leave memory to make room, so that the owner writes what belongs
    // with it (the table: its header count).
    void setBeforeEviction(std::function<void()> action) { beforeEviction_ = std::move(action); }
    // Forgets every page, changed or not, without writing it (the file is being replaced).
    void discard();

  private:
    struct Page {
        std::uint64_t number = 0;
        std::uint64_t lastUse = 0;
        bool dirty = false;
        std::vector<std::uint8_t> bytes;
    };
    Page& page(std::uint64_t number);
    bool cached(std::uint64_t number) const;
    void writeBack(Page& page);
    void dropPages();

    Storage& file_;
    std::size_t pageSize_;
    std::size_t pageCount_;
    bool buffering_ = true;
    std::uint64_t size_;
    std::uint64_t useCounter_ = 0;
    std::uint64_t lastMissed_ = ~std::uint64_t{0};
    std::vector<Page> pages_;
    std::function<void()> beforeEviction_;
};

}  // namespace kx::db
