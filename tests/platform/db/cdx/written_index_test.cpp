/*
 * Checks the bytes the writer puts on disk. One test pins a three-key tag against fixed bytes at
 * fixed offsets. A parameterized test writes 5000 character, numeric or date keys, removes and
 * reinserts some, and compares the tag's order with the listing of an outside reader. It is
 * skipped when that reader is absent. fileBytes and slice read the whole file and cut ranges from
 * it for comparison.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/db/cdx/compound_index.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/cdx/tag_definition.h"
#include "tests/support/temp_data_root.h"

namespace cdx = kx::db::cdx;

namespace {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator copies every byte, including the whitespace bytes that formatted
    // extraction would skip.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t n) {
    // Callers first assert the file size, so the ranges they cut stay inside the vector.
    return {bytes.begin() + at, bytes.begin() + at + n};
}

// The three-key example of the format notes, byte for byte.
TEST(WrittenIndex, SmallTagHasTheBytesOtherWritersProduce) {
    kxtest::TempDataRoot root;
    {
        auto index = cdx::CompoundIndex::create(cdx::createPath(root / "PEOPLE.CDX"));
        auto builder = index.buildTag(kxtest::cdx::tagSpec("NAME", 10));
        builder.add("CARLOS", 1);
        builder.add("ANA", 2);
        // Keys are added out of order, so the bytes also prove the builder sorted them. The
        // block's end closes the index before the file is read.
        builder.add("ANTONIO", 3);
        builder.finish();
    }
    const auto bytes = fileBytes(root / "PEOPLE.CDX");
    // This is an ASSERT so the test stops before any slice could run past the end of a shorter
    // file.
    ASSERT_EQ(bytes.size(), 3072u);
    using B = std::vector<std::uint8_t>;
    // File header: directory root 0x400, free list empty, key length 10, options 0xE0, signature 1.
    EXPECT_EQ(slice(bytes, 0, 8), (B{0x00, 0x04, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(bytes, 12, 4), (B{0x0a, 0x00, 0xe0, 0x01}));
    EXPECT_EQ(slice(bytes, 0x1F6, 10), (B{0, 0, 1, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(slice(bytes, 0x400, 27),
              (B{0x03, 0x00, 0x01, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xe1, 0x01,
                 0xff, 0xff, 0x00, 0x00, 0x0f, 0x0f, 0x10, 0x04, 0x04, 0x03, 0x00, 0x06, 0x60}));
    EXPECT_EQ(slice(bytes, 0x5FC, 4), (B{'N', 'A', 'M', 'E'}));
    EXPECT_EQ(slice(bytes, 0x600, 16), (B{0x00, 0x0a, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0a, 0x00, 0x60, 0x01}));
    EXPECT_EQ(slice(bytes, 0x7F6, 10), (B{0, 0, 5, 0, 1, 0, 0, 0, 5, 0}));
    EXPECT_EQ(slice(bytes, 0x800, 6), (B{'N', 'A', 'M', 'E', 0, 0}));
    EXPECT_EQ(slice(bytes, 0xA00, 33), (B{0x03, 0x00, 0x03, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                          0xff, 0xd1, 0x01, 0xff, 0xff, 0x00, 0x00, 0x0f, 0x0f, 0x10, 0x04,
                                          0x04, 0x03, 0x02, 0x00, 0x70, 0x03, 0x00, 0x32, 0x01, 0x00, 0x40}));
    const std::string keyArea(bytes.begin() + 0xBF2, bytes.end());
    // ANTONIO appears only as "TONIO", without the "AN" it shares with the preceding ANA, and the
    // keys lie from the end of the page backwards.
    EXPECT_EQ(keyArea, "CARLOSTONIOANA");
}

struct OracleCase {
    const char* name;
    cdx::KeyType type;
    std::uint16_t keyLength;
    const char* dumpType;  // the reader's date conversion is missing here: dates are listed as day numbers
    // When set, date switches the numeric case to dateKey.
    bool date = false;
};

void PrintTo(const OracleCase& c, std::ostream* out) {
    *out << c.name;
}

// Keys of every kind, enough of them for several tree levels, read back by the independent reader.
class WrittenIndexOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(WrittenIndexOracle, PerlReaderListsTheSameKeysInTheSameOrder) {
    const OracleCase& c = GetParam();
    kxtest::TempDataRoot root;
    const auto path = root / "T.CDX";
    std::mt19937 random(7);
    kxtest::cdx::DumpedKeys expected;
    {
        auto index = cdx::CompoundIndex::create(cdx::createPath(path));
        auto builder = index.buildTag(kxtest::cdx::tagSpec(c.name, c.keyLength, c.type));
        std::vector<cdx::Entry> entries;
        for (std::uint32_t record = 1; record <= 5000; ++record) {
            // Values range from -1000 to 1999.
            const int value = int(random() % 3000) - 1000;
            std::string key;
            std::string shown;
            if (c.type == cdx::KeyType::Character) {
                // Every value divisible by 10 gives an empty text, so blank keys occur. Others
                // scatter, for example value -3 gives "K-23757".
                shown = value % 10 == 0 ? "" : "K" + std::to_string(value * 7919 % 100000);
                key = cdx::characterKey(shown, c.keyLength);
            } else if (c.date) {
                key = cdx::dateKey(2451545 + value);
                shown = std::to_string(2451545 + value);
            } else {
                // Quarter steps such as -0.75 test fractions and negatives, with the expected text
                // in ostream's default format.
                key = cdx::numericKey(value / 4.0);
                std::ostringstream text;
                text << value / 4.0;
                shown = text.str();
            }
            builder.add(key, record);
            entries.push_back({key, record});
            expected.emplace_back(shown, record);
        }
        auto tag = builder.finish();
        tag->validate(5000);
        // Also exercise the updater: remove a third of the keys one by one, insert some back.
        for (std::size_t i = 0; i < entries.size(); i += 3)
            ASSERT_TRUE(tag->remove(entries[i].key, entries[i].record));
        for (std::size_t i = 0; i < entries.size(); i += 6)
            ASSERT_TRUE(tag->insert(entries[i].key, entries[i].record));
        tag->validate(5000);
        kxtest::cdx::DumpedKeys kept;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i % 3 != 0 || i % 6 == 0) kept.push_back(expected[i]);
        }
        expected.clear();
        // Expected is rebuilt in the tag's own order, finding each entry by record number, which
        // is unique here (1 to 5000).
        for (const cdx::Entry& e : tag->entries()) {
            auto it =
                std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.second == e.record; });
            ASSERT_NE(it, kept.end());
            expected.push_back(*it);
        }
        // Together with the lookup above, this shows the tag holds exactly the kept entries.
        ASSERT_EQ(expected.size(), kept.size());
    }
    // This runs after the index is closed, so the outside reader sees the finished file.
    const auto dumped = kxtest::cdx::indexDump(path, c.name, c.dumpType);
    if (!dumped) GTEST_SKIP() << "index_dump is not installed";
    EXPECT_EQ(*dumped, expected);
}

INSTANTIATE_TEST_SUITE_P(KeyKinds, WrittenIndexOracle,
                         ::testing::Values(OracleCase{"CODE", cdx::KeyType::Character, 12, "char"},
                                           OracleCase{"AMOUNT", cdx::KeyType::Numeric, 8, "num"},
                                           OracleCase{"DUE", cdx::KeyType::Numeric, 8, "num", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
