/*
 * Checks how the run time turns values into text, tested against tables of inputs and expected
 * output. It covers fixed-width number text, bare number text under SET options, reading numbers
 * back from text, splitting pictures into function letters and mask, and applying pictures to
 * every kind of value. Each test starts from the default SET options set up by the RtTest fixture.
 * The fixture's error block records each raised error in errors and returns answer, so a test can
 * count errors and also see the value a failing call hands back.
 */
#include <gtest/gtest.h>

#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/picture.h"
#include "platform/rt/registry.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::dec;
using kxtest::num;
using kxtest::txt;

class Formatting : public kxtest::RtTest {};

// With no width, an integer takes 10 columns and 12.5 with one decimal comes out 12 wide. A value
// made with width 9 and 6 decimals comes out 16 wide, and an 11-digit number gets 20 columns. When
// the digits and sign do not fit the width, every column becomes '*', so -12345 in width 5
// overflows while 12345 fits.
TEST_F(Formatting, Str) {
    struct Case {
        Value n;
        // An empty optional means the width or the decimals were not given. A width with no
        // decimals rounds to a whole number, so 1.5 in width 3 gives '  2'.
        std::optional<int> width, decimals;
        const char* text;
    } cases[] = {
        {num(5), {}, {}, "         5"},
        {dec(12.5, 1), {}, {}, "        12.5"},
        {dec(12.5, 6, 9), {}, {}, "       12.500000"},  // a field N(16,6)
        {num(123), 2, {}, "**"},                        // overflow: asterisks
        {num(12345), 5, {}, "12345"},
        {num(-12345), 5, {}, "*****"},
        {num(-5), 3, {}, " -5"},
        {dec(3.14159, 5), 6, 2, "  3.14"},
        {dec(2.675, 3), 5, 2, " 2.68"},   // binary error mended before rounding
        {dec(-0.004, 3), 5, 2, " 0.00"},  // no "-0.00"
        {dec(1.5, 1), 3, {}, "  2"},      // width alone: no decimals, half away from zero
        {dec(-1.5, 1), 3, 0, " -2"},
        {num(7), 6, 2, "  7.00"},
        {dec(12345678901.0, 0), {}, {}, "         12345678901"},  // 20 wide when it needs it
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(c.n, c.width, c.decimals), c.text) << c.text;
}

// numberText gives digits with no padding and uses the value's own decimals, six for the width-9
// field. Once SET FIXED is on with SET DECIMALS 3, a decimal value prints with three places, so
// 12.5 becomes 12.500, while an integer still prints as '5'.
TEST_F(Formatting, NumberTextUnderSetFixed) {
    EXPECT_EQ(numberText(dec(12.5, 6, 9)), "12.500000");
    EXPECT_EQ(numberText(num(5)), "5");
    set(SetOption::Fixed, Value::logical(true));
    set(SetOption::Decimals, num(3));
    EXPECT_EQ(numberText(dec(12.5, 1)), "12.500");
    EXPECT_EQ(numberText(num(5)), "5");
}

// val reads the leading number of a text and stops at the first character that cannot continue it,
// so '7x9' gives 7. Leading blanks and a sign are accepted. The recorded decimals count the digits
// after the point: '12.50' gives 2 and '+4.' gives 0. Text with no number gives 0, and 21 digits
// still read as a double near 1.23e20.
TEST_F(Formatting, Val) {
    struct Case {
        const char* text;
        double value;
        int decimals;
    } cases[] = {
        {"12.50", 12.5, 2}, {"  -3", -3, 0},
        {"abc", 0, 0},      {"", 0, 0},
        {".5", 0.5, 1},     {"7x9", 7, 0},
        {"+4.", 4, 0},      {"123456789012345678901", 1.2345678901234568e20, 0},
    };
    for (const Case& c : cases) {
        Value v = val(c.text);
        EXPECT_DOUBLE_EQ(v.asDouble(), c.value) << c.text;
        EXPECT_EQ(v.decimals(), c.decimals) << c.text;
    }
}

// A picture that begins with '@' is split at the blank into function letters, upper-cased ('@e'
// gives 'E'), and the mask that follows. With no '@', the whole picture is the mask, and an empty
// picture has neither.
TEST_F(Formatting, PicturesTakenApart) {
    struct Case {
        const char* picture;
        const char* functions;
        const char* mask;
    } cases[] = {
        {"@! 999", "!", "999"},   {"@e", "E", ""}, {"99-99-9999", "", "99-99-9999"},
        {"@R! X-X", "R!", "X-X"}, {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const Picture picture = parsePicture(c.picture);
        EXPECT_EQ(picture.functions, c.functions);
        EXPECT_EQ(picture.mask, c.mask);
    }
    // Only the first eight characters of this string, 9 # X A ! N L Y, count as mask slots; the
    // separators, blank and symbols after them do not.
    std::string slots;
    for (char c : std::string_view("9#XA!NLY-./, *$"))
        slots += isPictureSlot(c) ? 's' : '.';
    EXPECT_EQ(slots, "ssssssss.......");
}

// Under @E, the ',' and '.' of a numeric mask trade places, so 1024 through '9,999' reads '1.024'.
// A separator to the left of the first digit turns blank, so 800 gives '  800'. A number too wide
// for its slots fills the whole mask with '*'. A minus sign needs a slot of its own, so -5 fits
// '999' but -123 does not. @Z blanks a zero, and @B moves the number to the left.
TEST_F(Formatting, TransformPictures) {
    set(SetOption::DateFormat, txt("dd-mm-yy"));
    struct Case {
        Value value;
        const char* picture;
        const char* text;
    } cases[] = {
        {num(1024), "@E 9,999", "1.024"},
        {num(800), "@E 9,999", "  800"},
        {num(16777216), "@E 99,999,999", "16.777.216"},
        {num(1048576 / 1024), "@E 999,999", "  1.024"},
        {num(1234567), "9,999,999 bytes", "1,234,567 bytes"},
        {num(12345), "9,999,999 bytes", "   12,345 bytes"},
        {num(12345), "999", "***"},
        {num(12345), "9,999", "*****"},
        {num(-5), "999", " -5"},
        {num(-123), "999", "***"},
        {dec(1234.5, 1), "@E 9,999.99", "1.234,50"},
        {dec(3.14159, 5), "999.99", "  3.14"},
        {dec(0.5, 1), "999.99", "  0.50"},
        {num(0), "@Z 999", "   "},
        {num(15062011), "99-99-9999", "15-06-2011"},
        {num(7), "99", " 7"},
        {dec(12.5, 1), "@E", "        12,5"},
        {num(5), "", "         5"},
        {num(42), "@B 9999", "42  "},
        {txt("abcd"), "X!X!", "aBcD"},
        {txt("camión"), "@!", "CAMIóN"},
        {Value::string("cami\xF3n"), "@!", "CAMI\xD3N"},
        {txt("15062011"), "@R 99-99-9999", "15-06-2011"},
        {txt("15062011"), "99-99-9999", "15-62-11  "},
        {txt("abcdef"), "XX", "ab"},
        {txt("ab"), "XXXX", "ab  "},
        {Value::logical(true), "", "T"},
        {Value::logical(false), "Y", "N"},
        {Value::date(dayNumber(2011, 3, 15)), "", "15-03-11"},
        {Value::date(dayNumber(2011, 3, 15)), "99-99-9999", "15-03-11"},
        {Value::date(dayNumber(2011, 3, 15)), "@E", "15/03/11"},
        {Value(), "999", ""},
    };
    // For text, mask literals overwrite characters of the value unless @R inserts them. So
    // '15062011' under '99-99-9999' keeps eight characters, has its third and sixth replaced, and
    // is padded to the mask's ten. '!' upper-cases only its own slot. Dates ignore a numeric mask
    // and follow SET DATE, and @E writes them with '/'.
    for (const Case& c : cases)
        EXPECT_EQ(transform(c.value, c.picture), c.text) << c.picture;
    EXPECT_TRUE(errors.empty());
    // An array has no picture form, so transform raises exactly one error through the fixture's
    // block.
    transform(Value::newArray(), "999");
    EXPECT_EQ(errors.size(), 1u);
}

// Registered formatters are reached by name with an argument list. STRZERO puts the sign before
// the zeros, ROUND takes 2.675 to 2.68, and INT cuts -7.9 to -7. With answer set to '?', each call
// with arguments of the wrong kind raises one error and returns that answer.
TEST_F(Formatting, RegisteredFormattersCheckTheirArguments) {
    EXPECT_EQ(callFunction("STR", {num(5), num(3)}).text(), "  5");
    EXPECT_EQ(callFunction("STRZERO", {num(-5), num(4)}).text(), "-005");
    EXPECT_EQ(callFunction("TRANSFORM", {num(1024), txt("@E 9,999")}).text(), "1.024");
    EXPECT_EQ(callFunction("ROUND", {dec(2.675, 3), num(2)}).asDouble(), 2.68);
    EXPECT_EQ(callFunction("INT", {dec(-7.9, 1)}).asInteger(), -7);
    EXPECT_EQ(callFunction("MAX", {num(2), dec(2.5, 1)}).asDouble(), 2.5);
    EXPECT_TRUE(errors.empty());
    answer = txt("?");
    EXPECT_EQ(callFunction("STR", {txt("5")}).text(), "?");
    EXPECT_EQ(callFunction("VAL", {num(5)}).text(), "?");
    EXPECT_EQ(errors.size(), 2u);
}
