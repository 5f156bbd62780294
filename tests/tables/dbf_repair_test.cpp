/*
 * Checks REWRITETABLEINFO on small dBASE III files built byte by byte. It cuts or extends the file
 * to header plus records plus one 0x1A end mark, zeroes reserved descriptor bytes and reports what
 * it found. Each test writes T.dbf in a fresh data root and reads it back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/rt/array.h"
#include "tables/dbf_repair.h"
#include "tests/support/temp_data_root.h"

namespace {

using kx::tables::REWRITETABLEINFO;

// A dBASE III header of two character fields (4 and 5 wide): header 97 bytes, records of 10 bytes.
std::string header(std::uint32_t records) {
    // Byte 0 is the version and byte 4 the low byte of the record count, so counts stay under 256.
    // Byte 8 is the header length, 32 + 2 × 32 + 1 = 97, and byte 10 the record length, 1 + 4 + 5
    // = 10.
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[4] = char(records);
    bytes[8] = 97;
    bytes[10] = 10;
    auto descriptor = [](const char* name, int width) {
        std::string d(32, '\0');
        d.replace(0, std::char_traits<char>::length(name), name);
        d[11] = 'C';
        d[16] = char(width);
        return d;
    };
    return bytes + descriptor("NOMBRE", 4) + descriptor("CIUDAD", 5) + "\r";
}

std::string records(int count) {
    std::string bytes;
    // Each record is the blank deletion flag followed by the 4 + 5 field characters.
    for (int i = 0; i < count; ++i)
        bytes += " ABCDxyzuv";
    return bytes;
}

class DbfRepair : public ::testing::Test {
  protected:
    std::string write(const std::string& bytes) {
        std::ofstream(root / "T.dbf", std::ios::binary) << bytes;
        return (root / "T.dbf").string();
    }
    std::string read() {
        std::ifstream in(root / "T.dbf", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    kxtest::TempDataRoot root;
};

TEST_F(DbfRepair, CutsALongFileToItsRecordsAndOneEndMark) {
    // 97 + 3 × 10 = 127 bytes. With 73 stray bytes the file is 200, and the repair leaves the 127
    // plus the end mark.
    std::string good = header(3) + records(3);
    ASSERT_EQ(good.size(), 127u);
    auto result = REWRITETABLEINFO(write(good + std::string(73, 'G')));
    EXPECT_TRUE(result.lOk);
    EXPECT_EQ(result.nRecords, 3);
    EXPECT_EQ(result.nRecLen, 10);
    EXPECT_EQ(result.nExpected, 127);
    EXPECT_EQ(result.nSize, 200);
    EXPECT_EQ(read(), good + "\x1A");
}

TEST_F(DbfRepair, ExtendsAShortFileAndLeavesAnExactOneAlone) {
    std::string good = header(3) + records(3);
    // 110 bytes fall short of 127, so the file grows to 127 and gains the end mark, 128 in all. An
    // exact 127-byte file gets no end mark.
    REWRITETABLEINFO(write(good.substr(0, 110)));
    std::string extended = read();
    ASSERT_EQ(extended.size(), 128u);
    EXPECT_EQ(extended.substr(0, 110), good.substr(0, 110));
    EXPECT_EQ(extended.back(), '\x1A');

    auto exact = REWRITETABLEINFO(write(good));
    EXPECT_EQ(exact.nSize, 127);
    EXPECT_EQ(read(), good);
}

TEST_F(DbfRepair, ZeroesTheReservedDescriptorBytesAndKeepsTheRest) {
    std::string damaged = header(3);
    // Bytes 18 and 19 of the first descriptor and 24 and 31 of the second are cleared. Bytes 12
    // and 20 of the first descriptor keep their 'X'.
    for (std::size_t at : {32u + 18, 32u + 19, 64u + 24, 64u + 31, 32u + 20, 32u + 12})
        damaged[at] = 'X';
    std::string expected = damaged;
    for (std::size_t at : {32u + 18, 32u + 19, 64u + 24, 64u + 31})
        expected[at] = '\0';
    REWRITETABLEINFO(write(damaged + records(3) + "\x1A"));
    EXPECT_EQ(read(), expected + records(3) + "\x1A");
}

TEST_F(DbfRepair, NeverWritesInsideTheRecordsWhenTheTerminatorIsMissing) {
    std::string noTerminator = header(2);
    noTerminator.back() = ' ';
    // Records of 32 bytes would look like descriptors to a scan that ran on past the header.
    std::string rows(64, 'R');
    // The header now claims records of 32 bytes, so the 64 bytes of 'R' make two records right
    // after byte 97.
    noTerminator[10] = 32;
    auto result = REWRITETABLEINFO(write(noTerminator + rows + "\x1A"));
    EXPECT_TRUE(result.lOk);
    EXPECT_EQ(read().substr(97, 64), rows);
}

TEST_F(DbfRepair, AMissingFileOrAShortHeaderChangesNothing) {
    auto missing = REWRITETABLEINFO((root / "NONE.dbf").string());
    EXPECT_FALSE(missing.lOk);
    EXPECT_EQ(missing.nSize, -1);
    EXPECT_EQ(missing.nExpected, 0);

    auto shortHeader = REWRITETABLEINFO(write("\x03\x01\x02"));
    EXPECT_FALSE(shortHeader.lOk);
    EXPECT_EQ(shortHeader.nSize, 3);
    EXPECT_EQ(shortHeader.nRecords, 0);
    EXPECT_EQ(read(), "\x03\x01\x02");
}

TEST_F(DbfRepair, TheArrayCarriesTheFiveResults) {
    // The array counts from 1: its first element is false and its fifth is the -1 size of a
    // missing file.
    auto array = REWRITETABLEINFO((root / "NONE.dbf").string()).toArray();
    ASSERT_EQ(array.array().size(), 5u);
    EXPECT_FALSE(array.array().at(1).asLogical());
    EXPECT_EQ(array.array().at(5).asInteger(), -1);
}

}  // namespace
