#pragma once
// The FPT memo file: a big-endian header naming the next free block and the block size, then memo texts in
// runs of whole blocks, each run starting with its type and length.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/storage.h"

namespace kx::db {

inline constexpr std::size_t kMemoHeaderSize = 512;
inline constexpr std::uint16_t kDefaultMemoBlockSize = 64;

class MemoFile {
  public:
    // Reads and checks the header of an existing memo file.
    explicit MemoFile(Storage& storage);
    // Writes the header of a new, empty memo file.
    static MemoFile create(Storage& storage, std::uint16_t blockSize = kDefaultMemoBlockSize);

    // The text stored at block; block 0 is the empty memo. A block outside the file's used blocks, or a
    // length running past the end of the file, raises a corruption error.
    std::string read(std::uint32_t block);
    // Stores text and returns its block: in the blocks of previous when it fits there, otherwise at the end
    // of the file. An empty text takes no block and returns 0.
    std::uint32_t write(std::string_view text, std::uint32_t previous);
    // Empties the file (keeps its block size).
    void clear();
    // Makes the texts written durable.
    void sync() { storage_.sync(); }

    std::uint16_t blockSize() const { return blockSize_; }
    std::uint32_t firstBlock() const { return (kMemoHeaderSize + blockSize_ - 1) / blockSize_; }

  private:
    MemoFile(Storage& storage, std::uint16_t blockSize) : storage_(storage), blockSize_(blockSize) {}
    std::uint32_t readNextFree();
    void writeNextFree(std::uint32_t nextFree);
    std::uint64_t blocksFor(std::uint64_t length) const { return (8 + length + blockSize_ - 1) / blockSize_; }
    // The data length stored at a used block, checked against the file.
    std::uint32_t storedLength(std::uint32_t block);

    Storage& storage_;
    std::uint16_t blockSize_;
};

}  // namespace kx::db
