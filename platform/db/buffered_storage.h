#pragma once
// Parts of a file kept in memory, so that scans, bulk appends and random reads and writes make few system
// calls. Moves in file order read ahead a large page at a time; a move out of order reads a small block
// around the bytes it wants, so that a lookup or an update does not read (and write back) a large page for
// one record. Only the changed bytes of a page or block are written back. Memory stays bounded whatever the
// file's size. With buffering off every call goes straight to the file, which is what a table shared with
// other processes needs.

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/db/storage.h"

namespace kx::db {

class BufferedStorage final : public Storage {
  public:
    // pageSize must be a multiple of blockSize.
    explicit BufferedStorage(Storage& file, std::size_t pageSize = 64 * 1024, std::size_t pageCount = 8,
                             std::size_t blockSize = 4 * 1024, std::size_t blockCount = 512);
    ~BufferedStorage() override;

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    std::uint64_t size() override;
    void resize(std::uint64_t newSize) override;
    void flush() override;
    void sync() override;

    // Where `length` bytes from offset lie in a buffer (read into one first), or nullptr when buffering is
    // off, the bytes reach past the file's end or lie across two buffers. Valid while generation() stays the
    // same.
    const std::uint8_t* bytesAt(std::uint64_t offset, std::size_t length);
    // Changes whenever a buffer's bytes are replaced, dropped or written; never the same in two storages.
    std::uint64_t generation() const { return generation_; }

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
    // A page or a block: bytes of the file from start, the changed ones between dirtyFrom and dirtyTo.
    struct Buffer {
        std::uint64_t start = 0;
        std::uint64_t lastUse = 0;
        std::size_t dirtyFrom = 0;
        std::size_t dirtyTo = 0;
        std::vector<std::uint8_t> bytes;
        bool dirty() const { return dirtyFrom < dirtyTo; }
    };
    using Blocks = std::list<Buffer>;  // most recently used first

    // The buffer holding the byte at position, read from the file when neither a page nor a block has it.
    Buffer& bufferAt(std::uint64_t position);
    Buffer& findBuffer(std::uint64_t position);
    Buffer* cachedPage(std::uint64_t position);
    Buffer& loadPage(std::uint64_t number);
    Buffer& loadBlock(std::uint64_t number);
    void fill(Buffer& buffer, std::uint64_t start);
    void makeRoom(Buffer& victim);
    void writeBack(Buffer& buffer);
    void dropPages();

    Storage& file_;
    std::size_t pageSize_;
    std::size_t pageCount_;
    std::size_t blockSize_;
    std::size_t blockCount_;
    bool buffering_ = true;
    std::uint64_t size_;
    std::uint64_t useCounter_ = 0;
    std::uint64_t lastMissed_ = ~std::uint64_t{0};
    std::uint64_t generation_;
    Buffer* lastHit_ = nullptr;  // the buffer bufferAt answered last
    std::vector<Buffer> pages_;
    Blocks blocks_;
    std::unordered_map<std::uint64_t, Blocks::iterator> blockIndex_;
    std::function<void()> beforeEviction_;
};

}  // namespace kx::db
