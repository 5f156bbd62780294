/*
 * Reads and writes memo texts in an FPT file through a Storage. The header's first four bytes hold
 * the next free block and bytes 6 and 7 the block size, both big-endian. Each text fills a run of
 * whole blocks that starts with an eight-byte head of type and length. A new run goes at the next
 * free block, which then moves past it. The next free block is read from the file at each use.
 */
#include "platform/db/memo_file.h"

#include <array>
#include <vector>

#include "platform/db/bytes.h"
#include "platform/db/engine_error.h"

namespace kx::db {
namespace {
constexpr std::uint32_t kTextBlock = 1;
}

MemoFile::MemoFile(Storage& storage) : storage_(storage), blockSize_(0) {
    std::array<std::uint8_t, 8> header{};
    // Both the eight bytes read and the file's size must reach the 512-byte header before the
    // block size is trusted.
    if (storage_.readAt(0, header) < header.size() || storage_.size() < kMemoHeaderSize) {
        throw corruption("the memo file is shorter than its header");
    }
    blockSize_ = static_cast<std::uint16_t>(readBe(std::span(header).subspan(6, 2)));
    if (blockSize_ == 0) throw corruption("the memo file's block size is 0");
}

MemoFile MemoFile::create(Storage& storage, std::uint16_t blockSize) {
    MemoFile memo(storage, blockSize);
    memo.clear();
    return memo;
}

void MemoFile::clear() {
    std::vector<std::uint8_t> header(kMemoHeaderSize, 0);
    writeBe(std::span(header).subspan(6, 2), blockSize_);
    storage_.resize(0);
    storage_.writeAt(0, header);
    // With 64-byte blocks the first block is 8, so the end is 512 and needs no resize. With
    // 1000-byte blocks the first block is 1, and the file grows to 1000 bytes.
    std::uint64_t end = std::uint64_t(firstBlock()) * blockSize_;
    if (end > kMemoHeaderSize) storage_.resize(end);
    writeNextFree(firstBlock());
}

std::uint32_t MemoFile::readNextFree() {
    std::array<std::uint8_t, 4> bytes{};
    storage_.readAt(0, bytes);
    return readBe(bytes);
}

void MemoFile::writeNextFree(std::uint32_t nextFree) {
    std::array<std::uint8_t, 4> bytes{};
    writeBe(bytes, nextFree);
    storage_.writeAt(0, bytes);
}

std::uint32_t MemoFile::storedLength(std::uint32_t block) {
    // Another process may have added memos since this one last looked, so the limit is read each time.
    if (block < firstBlock() || block >= readNextFree()) {
        throw corruption("memo block " + std::to_string(block) + " is outside the memo file");
    }
    std::array<std::uint8_t, 8> head{};
    std::uint64_t offset = std::uint64_t(block) * blockSize_;
    if (storage_.readAt(offset, head) < head.size()) {
        throw corruption("memo block " + std::to_string(block) + " is past the end of the memo file");
    }
    std::uint32_t length = readBe(std::span(head).subspan(4, 4));
    if (offset + 8 + length > storage_.size()) {
        throw corruption("the memo at block " + std::to_string(block) +
                         " runs past the end of the memo file");
    }
    return length;
}

std::string MemoFile::read(std::uint32_t block) {
    if (block == 0) return {};
    std::uint32_t length = storedLength(block);
    std::string text(length, '\0');
    storage_.readAt(std::uint64_t(block) * blockSize_ + 8,
                    std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    return text;
}

std::uint32_t MemoFile::write(std::string_view text, std::uint32_t previous) {
    if (text.empty()) return 0;
    if (text.size() > 0xFFFFFFF0u) throw EngineError(GenCode::DataWidth, "a memo text is longer than 4 GB");
    std::uint32_t block = 0;
    // The old run is reused only when the new text needs no more blocks. With 64-byte blocks, a
    // 50-byte text (1 block) fits over a 100-byte one (2 blocks); a 130-byte text (3 blocks) does
    // not.
    if (previous != 0 && blocksFor(text.size()) <= blocksFor(storedLength(previous))) block = previous;
    std::uint32_t nextFree = readNextFree();
    std::uint64_t blocks = blocksFor(text.size());
    if (block == 0) {
        if (nextFree + blocks > 0xFFFFFFFFull) throw EngineError(GenCode::Write, "the memo file is full");
        block = nextFree;
    }
    // The whole run is written, padded to its last block, so the file always ends on a block boundary.
    std::array<std::uint8_t, 8> head{};
    writeBe(std::span(head).first(4), kTextBlock);
    writeBe(std::span(head).last(4), static_cast<std::uint32_t>(text.size()));
    std::vector<std::uint8_t> run(blocks * blockSize_, 0);
    std::copy(head.begin(), head.end(), run.begin());
    std::copy(text.begin(), text.end(), run.begin() + head.size());
    storage_.writeAt(std::uint64_t(block) * blockSize_, run);
    // Only a run placed at the next free block moves that block forward; a reused run leaves it
    // unchanged.
    if (block == nextFree) writeNextFree(static_cast<std::uint32_t>(nextFree + blocks));
    return block;
}

}  // namespace kx::db
