#include "platform/db/buffered_storage.h"

#include <gtest/gtest.h>

#include <random>

namespace kx::db {
namespace {

// A file in memory that tells how much was read and written through it.
class CountingStorage final : public Storage {
  public:
    explicit CountingStorage(std::size_t size) : bytes_(std::vector<std::uint8_t>(size)) {
        for (std::size_t i = 0; i < size; ++i)
            bytes_.writeAt(i, std::vector<std::uint8_t>{std::uint8_t(i * 7)});
    }
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        std::size_t got = bytes_.readAt(offset, into);
        read += got;
        return got;
    }
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        written += bytes.size();
        bytes_.writeAt(offset, bytes);
    }
    std::uint64_t size() override { return bytes_.size(); }
    void resize(std::uint64_t newSize) override { bytes_.resize(newSize); }
    void flush() override {}
    void sync() override {}
    const std::vector<std::uint8_t>& bytes() const { return bytes_.bytes(); }

    std::size_t read = 0;
    std::size_t written = 0;

  private:
    MemoryStorage bytes_;
};

TEST(BufferedStorage, ReadsAndWritesInAnyOrderLeaveTheFileAsPlainWritesWould) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        CountingStorage file(1000);
        MemoryStorage expected(file.bytes());
        int evictions = 0;
        {
            BufferedStorage buffered(file, /*pageSize=*/64, /*pageCount=*/3, /*blockSize=*/16,
                                     /*blockCount=*/5);
            buffered.setBeforeEviction([&] { ++evictions; });
            std::mt19937 random(seed);
            struct {
                const std::uint8_t* at = nullptr;
                std::uint64_t offset = 0;
                std::size_t length = 0;
                std::uint64_t generation = 0;
            } seen;
            for (int step = 0; step < 3000; ++step) {
                // Mostly near the last position (runs in file order), sometimes anywhere, sometimes past the
                // end.
                std::uint64_t offset = random() % 4 == 0 ? random() % 1100 : (step * 13) % 1000;
                std::size_t length = 1 + random() % 40;
                std::vector<std::uint8_t> got(length), want(length);
                if (random() % 3 == 0) {
                    std::vector<std::uint8_t> bytes(length, std::uint8_t(step));
                    buffered.writeAt(offset, bytes);
                    expected.writeAt(offset, bytes);
                } else if (random() % 50 == 0) {
                    std::vector<std::uint8_t> bytes(length, 0xEE);
                    buffered.writeThrough(offset, bytes);
                    expected.writeAt(offset, bytes);
                } else if (random() % 4 == 0) {
                    // Bytes seen where they lie in a buffer, as a scan reads records.
                    const std::uint8_t* inBuffer = buffered.bytesAt(offset, length);
                    if (offset + length > expected.size()) {
                        EXPECT_EQ(inBuffer, nullptr);
                    } else if (inBuffer) {
                        expected.readAt(offset, want);
                        ASSERT_EQ(std::vector(inBuffer, inBuffer + length), want) << seed << " " << step;
                        seen = {inBuffer, offset, length, buffered.generation()};
                    }
                } else {
                    ASSERT_EQ(buffered.readAt(offset, got), expected.readAt(offset, want))
                        << seed << " " << step;
                    ASSERT_EQ(got, want) << "seed " << seed << ", step " << step << ", offset " << offset;
                }
                ASSERT_EQ(buffered.size(), expected.size());
                // Bytes seen earlier stay the file's while the generation is the one they were seen in.
                if (seen.at && seen.generation == buffered.generation()) {
                    std::vector<std::uint8_t> now(seen.length);
                    expected.readAt(seen.offset, now);
                    ASSERT_EQ(std::vector(seen.at, seen.at + seen.length), now) << seed << " " << step;
                }
            }
        }
        EXPECT_EQ(file.bytes(), expected.bytes()) << "seed " << seed;
        EXPECT_GT(evictions, 0);
    }
}

TEST(BufferedStorage, AMoveOutOfOrderReadsAndWritesBackABlockNotAPage) {
    CountingStorage file(1 << 20);
    BufferedStorage buffered(file);
    std::vector<std::uint8_t> record(64, 'x');
    buffered.readAt(0, record);  // the start of a scan: a whole page read ahead
    EXPECT_EQ(file.read, 64u * 1024);
    file.read = 0;
    buffered.readAt(700'000, record);
    EXPECT_EQ(file.read, 4096u);
    buffered.writeAt(700'000, std::vector<std::uint8_t>(64, 'y'));
    buffered.writeAt(700'010, std::vector<std::uint8_t>(8, 'z'));
    buffered.flush();
    EXPECT_EQ(file.written, 64u);
    EXPECT_EQ(file.bytes()[700'010], 'z');
    EXPECT_EQ(file.bytes()[700'063], 'y');
    // A storage that replaces another (the table after PACK) never starts at a generation the other had.
    EXPECT_GT(BufferedStorage(file).generation(), buffered.generation());
}

}  // namespace
}  // namespace kx::db
