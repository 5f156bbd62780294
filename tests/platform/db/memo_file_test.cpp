/*
 * Checks the memo file on in-memory storage. The tests cover the new header's big-endian next free
 * block and block size, and texts of many lengths read back through a second MemoFile over the
 * same storage. They also check that rewriting a pointer stays in place while the text fits its
 * old blocks and moves to the end otherwise. Finally, bad pointers, a length past the end and a
 * file too short for the header must raise EngineError.
 */
#include <gtest/gtest.h>

#include "platform/db/bytes.h"
#include "platform/db/engine_error.h"
#include "platform/db/memo_file.h"

namespace kx::db {
namespace {

TEST(MemoFile, NewFileHasTheDefaultBlockSizeInBigEndian) {
    MemoryStorage storage;
    MemoFile memo = MemoFile::create(storage);
    const auto& bytes = storage.bytes();
    ASSERT_EQ(bytes.size(), kMemoHeaderSize);
    EXPECT_EQ(readBe(std::span(bytes).subspan(0, 4)), 8u);  // next free block
    EXPECT_EQ(readBe(std::span(bytes).subspan(6, 2)), 64u);
    EXPECT_EQ(memo.firstBlock(), 8u);
}

TEST(MemoFile, TextsOfAnyLengthReadBack) {
    MemoryStorage storage;
    MemoFile memo = MemoFile::create(storage);
    std::vector<std::pair<std::uint32_t, std::string>> written;
    // The comments below put 100 and 120 characters in two blocks and 200 in four. That is
    // consistent with 8 bytes per run beside the text, so 56 fills one 64-byte block and 57 needs
    // two.
    for (std::size_t length : {1, 55, 56, 57, 120, 4096, 300000}) {
        std::string text(length, 'x');
        // A letter on every seventh character makes a block or offset read from the wrong place
        // show up as a mismatch.
        for (std::size_t i = 0; i < length; i += 7)
            text[i] = static_cast<char>('a' + i % 26);
        written.emplace_back(memo.write(text, 0), text);
    }
    MemoFile reopened(storage);
    for (const auto& [block, text] : written)
        EXPECT_EQ(reopened.read(block), text);
    // Every run is padded to whole blocks, and the header names the block after the last one.
    EXPECT_EQ(storage.size() % 64, 0u);
    EXPECT_EQ(readBe(std::span(storage.bytes()).subspan(0, 4)) * 64, storage.size());
    // An empty text gets pointer 0, and pointer 0 reads back as empty, so 0 stands for no memo.
    EXPECT_EQ(memo.write("", 0), 0u);
    EXPECT_EQ(memo.read(0), "");
}

TEST(MemoFile, RewriteReusesTheOldBlocksWhenTheTextFits) {
    MemoryStorage storage;
    MemoFile memo = MemoFile::create(storage);
    std::uint32_t first = memo.write(std::string(100, 'a'), 0);  // two blocks
    std::uint32_t second = memo.write("other", 0);
    EXPECT_EQ(memo.write(std::string(120, 'b'), first), first);  // still two blocks
    EXPECT_EQ(memo.read(first), std::string(120, 'b'));
    std::uint32_t grown = memo.write(std::string(200, 'c'), first);  // four blocks: goes to the end
    EXPECT_GT(grown, second);
    EXPECT_EQ(memo.read(grown), std::string(200, 'c'));
    EXPECT_EQ(memo.read(second), "other");
}

TEST(MemoFile, BadPointersAndHeadersAreCorruption) {
    MemoryStorage storage;
    MemoFile memo = MemoFile::create(storage);
    std::uint32_t block = memo.write("hello", 0);
    // Pointers 1 and 7 lie inside the header, block + 1 is past the single block that "hello"
    // uses, and 0xFFFFFFFF overflows any byte offset computed from it.
    for (std::uint32_t bad : {1u, 7u, block + 1, 0xFFFFFFFFu}) {
        EXPECT_THROW(memo.read(bad), EngineError) << bad;
    }
    // A length that runs past the end of the file.
    std::vector<std::uint8_t> bytes = storage.bytes();
    // Offset +4 within the run holds the 4-byte text length. A length of 1000 reaches well past
    // this short file.
    writeBe(std::span(bytes).subspan(block * 64 + 4, 4), 1000);
    MemoryStorage damaged(bytes);
    EXPECT_THROW(MemoFile(damaged).read(block), EngineError);
    // A 100-byte file is smaller than kMemoHeaderSize, so constructing MemoFile over it must fail.
    MemoryStorage shortFile(std::vector<std::uint8_t>(100, 0));
    EXPECT_THROW(MemoFile{shortFile}, EngineError);
}

}  // namespace
}  // namespace kx::db
