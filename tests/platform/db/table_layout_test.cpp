/*
 * Tests building, encoding and parsing a table header. layoutFor turns a field list into a layout,
 * encodeLayout writes it as header bytes, and parseLayout reads it back, checking it against a
 * given file size. The tests cover computed lengths and offsets, structures refused with a create
 * error, damaged headers refused as corruption, and how the year byte is written and read.
 */
#include <gtest/gtest.h>

#include "platform/db/engine_error.h"
#include "platform/db/table_layout.h"

namespace kx::db {
namespace {

std::vector<FieldSpec> sampleStructure() {
    // Date, logical and memo are given length 0 and take widths 8, 1 and 10, as the record length
    // below shows.
    return {{"name", 'C', 20, 0},
            {"amount", 'N', 10, 2},
            {"born", 'D', 0, 0},
            {"ok", 'L', 0, 0},
            {"notes", 'M', 0, 0}};
}

TEST(TableLayout, NewLayoutRoundTripsThroughItsBytes) {
    TableLayout layout = layoutFor(sampleStructure());
    EXPECT_EQ(layout.version, kVersionWithMemo);
    // A 32-byte prefix, one 32-byte descriptor per field and a terminator byte: 193.
    EXPECT_EQ(layout.headerLength, 32 + 5 * 32 + 1);
    // One deletion byte plus the field widths: 50.
    EXPECT_EQ(layout.recordLength, 1 + 20 + 10 + 8 + 1 + 10);
    layout.recordCount = 0;
    std::vector<std::uint8_t> bytes = encodeLayout(layout);
    ASSERT_EQ(bytes.size(), layout.headerLength);
    EXPECT_EQ(bytes[layout.headerLength - 1], kDescriptorEnd);
    EXPECT_EQ(bytes[29], kCodePage1252);

    TableLayout back = parseLayout(bytes, bytes.size());
    ASSERT_EQ(back.fields.size(), 5u);
    // Names come back upper-cased.
    EXPECT_EQ(back.fields[0].name, "NAME");
    EXPECT_EQ(back.fields[1].type, 'N');
    EXPECT_EQ(back.fields[1].decimals, 2);
    // BORN starts after the deletion byte, NAME's 20 places and AMOUNT's 10: offset 31.
    EXPECT_EQ(back.fields[2].offset, 31);
    EXPECT_EQ(back.fields[4].length, 10);
}

TEST(TableLayout, RefusesBadStructures) {
    // Each case breaks one rule: no fields, a name starting with a digit, an eleven-letter name, a
    // name repeated in another case, an unknown type, text of width 0 or 256, a number 21 wide,
    // and a number five wide with four decimals.
    const std::vector<std::vector<FieldSpec>> bad = {
        {},
        {{"1abc", 'C', 5, 0}},
        {{"toolongname", 'C', 5, 0}},
        {{"a", 'C', 5, 0}, {"A", 'N', 5, 0}},
        {{"a", 'X', 5, 0}},
        {{"a", 'C', 0, 0}},
        {{"a", 'C', 256, 0}},
        {{"a", 'N', 21, 0}},
        {{"a", 'N', 5, 4}},
    };
    for (const auto& structure : bad) {
        try {
            layoutFor(structure);
            ADD_FAILURE() << "accepted structure of " << structure.size() << " fields";
        } catch (const EngineError& error) {
            EXPECT_EQ(error.genCode(), GenCode::Create);
        }
    }
}

// Each case breaks one thing of a valid two-record header and must be refused with a corruption error.
TEST(TableLayout, RefusesHeadersThatDisagreeWithTheFile) {
    TableLayout layout = layoutFor({{"A", 'C', 4, 0}, {"B", 'N', 3, 0}});
    layout.recordCount = 2;
    std::vector<std::uint8_t> good = encodeLayout(layout);
    // A 97-byte header, two 8-byte records and the end-of-file byte: 114.
    std::uint64_t goodSize = good.size() + 2 * layout.recordLength + 1;
    ASSERT_NO_THROW(parseLayout(good, goodSize));

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&, std::uint64_t&)> damage;
    };
    // bytes[4] is the low byte of the record count, and bytes[32 + 64] is where the terminator
    // follows the two descriptors. bytes[9] is the header length's high byte and bytes[10] the
    // record length's low byte (5 or 50 against the real 8). Setting the second descriptor's type
    // byte to D makes a date field only three wide.
    const Case cases[] = {
        {"truncated header", [](auto& bytes, auto& size) { bytes.resize(20), size = 20; }},
        {"count past the end", [](auto& bytes, auto&) { bytes[4] = 3; }},
        {"no terminator", [](auto& bytes, auto&) { bytes[32 + 64] = 'X'; }},
        {"header length past the file", [](auto& bytes, auto&) { bytes[9] = 0x40; }},
        {"record length too short", [](auto& bytes, auto&) { bytes[10] = 5; }},
        {"record length too long", [](auto& bytes, auto&) { bytes[10] = 50; }},
        {"unreadable width", [](auto& bytes, auto&) { bytes[32 + 32 + 11] = 'D'; }},
        {"file shorter than records", [](auto&, auto& size) { size -= 5; }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        std::uint64_t size = goodSize;
        c.damage(bytes, size);
        try {
            parseLayout(bytes, size);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const EngineError& error) {
            EXPECT_EQ(error.genCode(), GenCode::Corruption) << c.what;
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
}

TEST(TableLayout, YearByteFollowsTheFileKind) {
    TableLayout layout = layoutFor({{"A", 'C', 4, 0}});
    layout.updateYear = 2026;
    EXPECT_EQ(encodeHeaderPrefix(layout)[1], 126);  // dBASE kind: year - 1900
    layout.version = kVersionWithMemo;
    EXPECT_EQ(encodeHeaderPrefix(layout)[1], 26);  // FoxPro kind: last two digits
    std::vector<std::uint8_t> bytes = encodeLayout(layout);
    // A FoxPro-kind header reads back 2026 from either 26 or 126.
    EXPECT_EQ(parseLayout(bytes, bytes.size()).updateYear, 2026);
    bytes[1] = 126;
    EXPECT_EQ(parseLayout(bytes, bytes.size()).updateYear, 2026);
}

}  // namespace
}  // namespace kx::db
