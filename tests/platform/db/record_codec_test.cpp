/*
 * Checks that RecordCodec turns each FieldValue into the fixed-width bytes of one field of a
 * record built from layoutFor, and reads those bytes back. Fixed cases pin the exact stored text
 * per type, the reading of a blank record, and refusals that leave the record unchanged. Other
 * cases check bytes laid down by hand for the binary kinds. Property sweeps with fixed seeds
 * compare stored numbers with what rt::str writes, read number texts against std::from_chars, and
 * read date texts against rt::dayNumber.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/db/engine_error.h"
#include "platform/db/record_codec.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"

namespace kx::db {
namespace {

// Copies out the bytes of one field using its offset and length in the record.
std::string fieldText(const std::vector<std::uint8_t>& record, const FieldDescriptor& field) {
    return std::string(record.begin() + field.offset, record.begin() + field.offset + field.length);
}

// One field of each writable kind: the value written, the bytes stored, the value read back.
TEST(RecordCodec, StoresEachTypeAsTheFormatSays) {
    struct Case {
        FieldSpec definition;
        FieldValue value;
        std::string stored;
        FieldValue readBack;
    };
    // Character values are padded with blanks or cut to width. Numbers are right-aligned: 2.675
    // and -2.675 are stored to two places as 2.68 and -2.68, and -0.2 with no decimals is stored
    // as a plain 0 with no sign. Empty dates and memo reference 0 are stored as blanks.
    const Case cases[] = {
        {{"C", 'C', 5, 0}, std::string("ab"), "ab   ", std::string("ab   ")},
        {{"C", 'C', 3, 0}, std::string("abcdef"), "abc", std::string("abc")},
        {{"N", 'N', 8, 2}, 12.5, "   12.50", 12.5},
        {{"N", 'N', 8, 2}, 2.675, "    2.68", 2.68},
        {{"N", 'N', 8, 2}, -2.675, "   -2.68", -2.68},
        {{"N", 'N', 5, 0}, -0.2, "    0", 0.0},
        {{"N", 'N', 4, 2}, 0.5, "0.50", 0.5},
        {{"N", 'N', 5, 0}, 99999.0, "99999", 99999.0},
        {{"F", 'F', 10, 3}, 1.25, "     1.250", 1.25},
        {{"D", 'D', 8, 0}, Date{rt::dayNumber(2011, 6, 15)}, "20110615", Date{rt::dayNumber(2011, 6, 15)}},
        {{"D", 'D', 8, 0}, Date{}, "        ", Date{}},
        {{"L", 'L', 1, 0}, true, "T", true},
        {{"L", 'L', 1, 0}, false, "F", false},
        {{"M", 'M', 10, 0}, MemoRef{4}, "         4", MemoRef{4}},
        {{"M", 'M', 10, 0}, MemoRef{0}, "          ", MemoRef{0}},
    };
    // Each case gets a one-field layout and a fresh blank record, so no case sees bytes left by
    // another.
    for (const Case& c : cases) {
        TableLayout layout = layoutFor({c.definition});
        RecordCodec codec(layout);
        std::vector<std::uint8_t> record = codec.blankRecord();
        codec.encode(0, c.value, record);
        EXPECT_EQ(fieldText(record, layout.fields[0]), c.stored) << c.definition.name << " " << c.stored;
        EXPECT_EQ(codec.decode(0, record), c.readBack) << c.stored;
    }
}

// The blank record is 1 + 3 + 5 + 8 + 1 = 18 blanks: the delete-mark byte, then every field.
TEST(RecordCodec, BlankRecordReadsAsEmptyValues) {
    TableLayout layout = layoutFor({{"C", 'C', 3, 0}, {"N", 'N', 5, 1}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}});
    RecordCodec codec(layout);
    std::vector<std::uint8_t> record = codec.blankRecord();
    EXPECT_EQ(std::string(record.begin(), record.end()), std::string(1 + 3 + 5 + 8 + 1, ' '));
    // Blank bytes read as blank text for C, 0.0 for N, the empty date for D and false for L.
    EXPECT_EQ(codec.decode(0, record), FieldValue(std::string("   ")));
    EXPECT_EQ(codec.decode(1, record), FieldValue(0.0));
    EXPECT_EQ(codec.decode(2, record), FieldValue(Date{}));
    EXPECT_EQ(codec.decode(3, record), FieldValue(false));
}

TEST(RecordCodec, RefusesValuesThatDoNotFitAndLeavesTheRecordAlone) {
    TableLayout layout = layoutFor({{"N", 'N', 5, 2}, {"D", 'D', 8, 0}, {"C", 'C', 2, 0}});
    RecordCodec codec(layout);
    std::vector<std::uint8_t> record = codec.blankRecord();
    // Writing 1.5 first makes the record non-blank, so a refused encode that cleared or partly
    // wrote the field would show.
    codec.encode(0, 1.5, record);
    const std::vector<std::uint8_t> before = record;
    struct Case {
        std::size_t field;
        FieldValue value;
        GenCode expected;
    };
    // N(5,2) holds at most five characters with two decimals: 100.0 would need "100.00" and -10.5
    // "-10.50", both six, so they are refused with DataWidth. A wrong kind of value, including
    // monostate, is refused with DataType.
    const Case cases[] = {
        {0, 100.0, GenCode::DataWidth},
        {0, -10.5, GenCode::DataWidth},
        {0, 1e300, GenCode::DataWidth},
        {0, std::string("1"), GenCode::DataType},
        {1, std::string("2011"), GenCode::DataType},
        {2, 3.0, GenCode::DataType},
        {2, std::monostate{}, GenCode::DataType},
    };
    for (const Case& c : cases) {
        try {
            codec.encode(c.field, c.value, record);
            ADD_FAILURE() << "field " << c.field << " took a value that does not fit";
        } catch (const EngineError& error) {
            EXPECT_EQ(error.genCode(), c.expected) << error.what();
        }
        // Checked after every refused value, so no refusal may leave partial bytes behind.
        EXPECT_EQ(record, before);
    }
}

// Bytes as another writer stores the binary kinds and lenient text forms.
TEST(RecordCodec, ReadsForeignStorage) {
    // Offsets come from the running recordLength, whose starting value leaves room for the
    // delete-mark byte that opens the record below.
    TableLayout layout;
    layout.version = 0x30;
    auto add = [&](const char* name, char type, std::uint8_t length) {
        FieldDescriptor field{name, type, length, 0, 0, layout.recordLength};
        layout.fields.push_back(field);
        layout.recordLength = static_cast<std::uint16_t>(layout.recordLength + length);
    };
    add("I", 'I', 4);
    add("B", 'B', 8);
    add("Y", 'Y', 8);
    add("T", 'T', 8);
    add("M", 'M', 4);
    add("L", 'L', 1);
    add("N", 'N', 4);
    add("D", 'D', 8);
    // Bytes in field order after the delete mark: 4 for I, 8 each for B, Y and T, 4 for M, 1 for
    // L, 4 for N, and the 8 for D appended below.
    std::vector<std::uint8_t> record = {' ',  0xff, 0xff, 0xff, 0xff, 0, 0, 0,   0,    0,    0,    0x04, 0x40,
                                        0x39, 0x30, 0,    0,    0,    0, 0, 0,   0xb0, 0x78, 0x25, 0,    0x58,
                                        0xce, 0xe5, 0x02, 4,    0,    0, 0, 'y', '*',  '*',  '*',  '*'};
    // Eight zeros are not a calendar date, so D reads as the empty date.
    const std::string zeros = "00000000";
    record.insert(record.end(), zeros.begin(), zeros.end());
    RecordCodec codec(layout);
    EXPECT_EQ(codec.decode(0, record), FieldValue(-1.0));
    EXPECT_EQ(codec.decode(1, record), FieldValue(2.5));
    EXPECT_EQ(codec.decode(2, record), FieldValue(1.2345));
    EXPECT_EQ(codec.decode(3, record), FieldValue(DateTime{2455728, 48615000}));
    EXPECT_EQ(codec.decode(4, record), FieldValue(MemoRef{4}));
    EXPECT_EQ(codec.decode(5, record), FieldValue(true));
    // Asterisks are not a number, so the N field reads as 0.
    EXPECT_EQ(codec.decode(6, record), FieldValue(0.0));
    EXPECT_EQ(codec.decode(7, record), FieldValue(Date{}));
}

// Numbers are stored as Str writes them, digit for digit, whatever path the codec takes; what Str cannot fit
// is refused.
TEST(RecordCodec, StoresNumbersAsStrWritesThem) {
    std::mt19937_64 random(11);
    // Signed zeros, halves, the rounding edge 2.675, and magnitudes around 15 and 16 digits, where
    // width and precision run out.
    const double samples[] = {0.0,   -0.0, 0.5, -0.5, 2.675, -2.675, 0.005, 1e14, 999999999999999.0,
                              -1e15, 1e16};
    for (int length = 1; length <= 20; ++length) {
        // Decimals range up to length - 2, which leaves room for the point and one digit, and
        // never above 15: length 1 allows only 0, and length 5 allows 0 to 3.
        for (int decimals = 0; decimals <= std::min(15, std::max(length - 2, 0)); ++decimals) {
            TableLayout layout = layoutFor({{"N", 'N', std::uint8_t(length), std::uint8_t(decimals)}});
            RecordCodec codec(layout);
            for (int n = 0; n < 60; ++n) {
                // The first 11 values are the samples. The rest take an integer from -1000000 to
                // 999999, divide it by 10^0 to 10^7 and multiply it by 10^0 to 10^11.
                double value = n < 11 ? samples[n]
                                      : double(std::int64_t(random() % 2000000) - 1000000) /
                                            std::pow(10.0, int(random() % 8)) *
                                            std::pow(10.0, int(random() % 12));
                std::string expected = rt::str(rt::Value::decimal(value, decimals), length, decimals);
                std::vector<std::uint8_t> record(layout.recordLength, ' ');
                // rt::str marks an overflow with asterisks, so a value fits only when the text has
                // none and fills exactly the field width. Encode must then store that text, and
                // must otherwise fail with DataWidth.
                bool fits = expected.find('*') == std::string::npos && expected.size() == std::size_t(length);
                try {
                    codec.encode(0, value, record);
                    EXPECT_TRUE(fits) << value << " in " << length << "," << decimals;
                    EXPECT_EQ(fieldText(record, layout.fields[0]), expected) << value;
                } catch (const EngineError& error) {
                    EXPECT_FALSE(fits) << value << " in " << length << "," << decimals;
                    EXPECT_EQ(error.genCode(), GenCode::DataWidth);
                }
            }
        }
    }
}

// Number texts as other writers leave them read as the general parser reads them, bit for bit; what it
// cannot read is 0.
TEST(RecordCodec, ReadsNumberTextsAsTheGeneralParserDoes) {
    // Signs, bare points, several points, trailing letters, an exponent, a blank after the sign,
    // asterisks, long digit runs and all blanks.
    const char* texts[] = {"   12.50",
                           "-0.00",
                           "  -.5",
                           "5.",
                           "+7.25",
                           "0000001.1",
                           "0.1",
                           "2.675",
                           "-2.68",
                           ".",
                           "-",
                           "1.2.3",
                           "12abc",
                           "1.5E3",
                           "- 5",
                           "**********",
                           "123456789012345",
                           "1234567890.123456",
                           "99999999999999999999",
                           "0.000000000000001",
                           "  "};
    for (const char* text : texts) {
        std::string field(text);
        // Pads to 20 so the text fills the N(20,2) field with trailing blanks.
        field.resize(20, ' ');
        TableLayout layout = layoutFor({{"N", 'N', 20, 2}});
        std::vector<std::uint8_t> record(layout.recordLength, ' ');
        std::copy(field.begin(), field.end(), record.begin() + layout.fields[0].offset);
        std::string_view trimmedText(text);
        // std::from_chars accepts neither leading blanks nor '+', so these are stripped for the
        // expected value. It also reads only a leading number: "12abc" expects 12 and "1.2.3"
        // expects 1.2, while ".", "-" and "- 5" fail and expect 0.
        trimmedText = trimmedText.substr(std::min(trimmedText.find_first_not_of(' '), trimmedText.size()));
        if (!trimmedText.empty() && trimmedText[0] == '+') trimmedText.remove_prefix(1);
        double expected = 0;
        if (std::from_chars(trimmedText.data(), trimmedText.data() + trimmedText.size(), expected).ec !=
            std::errc{})
            expected = 0;
        FieldValue got = RecordCodec(layout).decode(0, record);
        ASSERT_TRUE(std::holds_alternative<double>(got)) << text;
        // Comparing bits, not values, makes "-0.00" have to read as negative zero, just as
        // from_chars gives it.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(got)), std::bit_cast<std::uint64_t>(expected))
            << "\"" << text << "\"";
    }
}

// Random texts of the characters numbers are made of, in fields of every width, read as the general parser
// reads them (0 where it cannot).
TEST(RecordCodec, ReadsAnyNumberTextOfAnyWidthAsTheGeneralParserDoes) {
    std::mt19937 random(3);
    // The NUL character tries zero bytes inside the text, and the doubled blank makes blanks more
    // likely.
    const std::string alphabet = std::string("  0123456789.-+e") + '\0';
    for (int width = 1; width <= 20; ++width) {
        TableLayout layout = layoutFor({{"N", 'N', std::uint8_t(width), 0}, {"C", 'C', 3, 0}});
        RecordCodec codec(layout);
        for (int n = 0; n < 3000; ++n) {
            std::string text(std::size_t(width), ' ');
            // start runs from 0 to width and end from start to width, so the filled stretch may be
            // empty and the field all blanks.
            std::size_t start = random() % (width + 1), end = start + random() % (width + 1 - start);
            for (std::size_t i = start; i < end; ++i)
                text[i] = n % 2 ? alphabet[random() % alphabet.size()] : char('0' + random() % 10);
            if (n % 3 == 0 && end > start) text[start + random() % (end - start)] = '.';
            if (n % 5 == 0 && end > start) text[start] = '-';
            // Digits fill the bytes beyond the field, so a reader that ran past the field width
            // would pick them up and differ.
            std::vector<std::uint8_t> record(layout.recordLength, '7');  // digits beyond the field
            std::copy(text.begin(), text.end(), record.begin() + layout.fields[0].offset);
            std::string_view general(text);
            // Blanks and NULs count alike at both ends, but a NUL in the middle still ends what
            // from_chars reads.
            auto blank = [](char c) { return c == ' ' || c == '\0'; };
            while (!general.empty() && blank(general.front()))
                general.remove_prefix(1);
            while (!general.empty() && blank(general.back()))
                general.remove_suffix(1);
            if (!general.empty() && general[0] == '+') general.remove_prefix(1);
            double expected = 0;
            if (std::from_chars(general.data(), general.data() + general.size(), expected).ec != std::errc{})
                expected = 0;
            FieldValue got = codec.decode(0, record);
            ASSERT_TRUE(std::holds_alternative<double>(got));
            ASSERT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(got)),
                      std::bit_cast<std::uint64_t>(expected))
                << "\"" << text << "\" read as " << std::get<double>(got);
        }
    }
}

// Dates read as their digits say; what is not a date of the calendar is the empty date.
TEST(RecordCodec, ReadsDateTextsDigitByDigit) {
    // Valid edges, including the 2000 leap day; 1900 is not leap. Then month 13, day 0, all zeros,
    // blanks, stray characters and signs, all of which read as the empty date.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"20110615", rt::dayNumber(2011, 6, 15)},
        {"00010101", rt::dayNumber(1, 1, 1)},
        {"99991231", rt::dayNumber(9999, 12, 31)},
        {"20000229", rt::dayNumber(2000, 2, 29)},
        {"19000229", 0},
        {"20111301", 0},
        {"20110600", 0},
        {"00000000", 0},
        {"        ", 0},
        {"2011061x", 0},
        {"2011 615", 0},
        {"2011:615", 0},
        {"-0010615", 0},
        {"+2010615", 0},
        {"2011/615", 0},
    };
    TableLayout layout = layoutFor({{"D", 'D', 8, 0}});
    RecordCodec codec(layout);
    std::vector<std::uint8_t> record(layout.recordLength, ' ');
    // Overwrites exactly the eight bytes of the date field and decodes it.
    auto read = [&](std::string_view text) {
        std::copy_n(text.data(), 8, record.begin() + layout.fields[0].offset);
        return codec.decode(0, record);
    };
    for (const auto& [text, day] : cases)
        EXPECT_EQ(read(text), FieldValue(Date{day})) << text;
    // Every year's ends and leap day, and every month and day of two digits in years that test the leap
    // rules, as the run time's calendar numbers them.
    auto text = [](int year, int month, int day) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%04d%02d%02d", year, month, day);
        return std::string(digits);
    };
    // For every year from 0 to 9999, the expectation comes from rt::dayNumber, so the codec must
    // agree with it both on valid dates and on a Feb 29 that does not exist.
    for (int year = 0; year <= 9999; ++year) {
        for (auto [month, day] : {std::pair{1, 1}, {2, 29}, {12, 31}, {2, 28}})
            ASSERT_EQ(read(text(year, month, day)), FieldValue(Date{rt::dayNumber(year, month, day)}))
                << text(year, month, day);
    }
    // Months and days from 0 to 99 cover every two-digit value, in years that test the leap rules
    // in different ways.
    for (int year : {1, 1900, 2000, 2011, 2012, 9999}) {
        for (int month = 0; month <= 99; ++month) {
            for (int day = 0; day <= 99; ++day)
                ASSERT_EQ(read(text(year, month, day)), FieldValue(Date{rt::dayNumber(year, month, day)}))
                    << text(year, month, day);
        }
    }
}

}  // namespace
}  // namespace kx::db
