/*
 * Tests the run time's text functions and the registered functions that wrap them: trimming,
 * padding, positions counted from 1, wrapping memo text into lines, and the limits on result size.
 */
#include <gtest/gtest.h>

#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Strings : public kxtest::RtTest {};

// rtrim removes only trailing blanks and leaves a tab, while ltrim and alltrim also remove tab, CR
// and LF. All-blank text trims to ''.
TEST_F(Strings, TrimsByTheirOwnRules) {
    EXPECT_EQ(rtrim("  a \t "), "  a \t");
    EXPECT_EQ(ltrim(" \t\r\na "), "a ");
    EXPECT_EQ(alltrim(" \ta  "), "a");
    EXPECT_EQ(alltrim("   "), "");
}

// padL keeps the leftmost characters when the text is longer than the width, and padC puts the odd
// blank on the right. A negative width gives ''. PADL turns a number into text before padding.
TEST_F(Strings, PaddingCutsLongTexts) {
    EXPECT_EQ(padR("abc", 5), "abc  ");
    EXPECT_EQ(padR("abcdef", 3), "abc");
    EXPECT_EQ(padL("abc", 5, '0'), "00abc");
    EXPECT_EQ(padL("abcdef", 3), "abc");
    EXPECT_EQ(padC("ab", 5), " ab  ");
    EXPECT_EQ(padR("abc", -1), "");
    EXPECT_EQ(callFunction("PADL", {num(42), num(5)}).text(), "   42");
    EXPECT_EQ(callFunction("PADR", {txt("a"), num(3), txt("*")}).text(), "a**");
}

// Positions count from 1. A negative start counts from the end, so -3 gives 'llo'. A start of 0,
// or one before the text, acts as 1. A start past the end or a negative length gives ''. at and
// rat give 1-based positions and 0 for an empty search. strtran here starts at the 2nd match and
// replaces 1. stuff deletes 3 characters from position 2 before inserting, and appends when the
// start is past the end.
TEST_F(Strings, Positions) {
    EXPECT_EQ(substr("hello", -3), "llo");
    EXPECT_EQ(substr("hello", 0, 2), "he");
    EXPECT_EQ(substr("hello", 9), "");
    EXPECT_EQ(substr("hello", 2, -1), "");
    EXPECT_EQ(substr("hello", -9, 2), "he");
    EXPECT_EQ(left("hello", 9), "hello");
    EXPECT_EQ(right("hello", 2), "lo");
    EXPECT_EQ(right("hello", -2), "");
    EXPECT_EQ(at("", "abc"), 0u);
    EXPECT_EQ(at("na", "banana"), 3u);
    EXPECT_EQ(rat("na", "banana"), 5u);
    EXPECT_EQ(strtran("a.b.c", "."), "abc");
    EXPECT_EQ(strtran("aaa", "a", "b", 2, 1), "aba");
    EXPECT_EQ(stuff("abcdef", 2, 3, "XY"), "aXYef");
    EXPECT_EQ(stuff("abc", 9, 2, "Z"), "abcZ");
    EXPECT_EQ(replicate("ab", 3), "ababab");
}

// Lines break at the last blank that fits, and a word longer than the width is cut at the width.
// CR LF ends a line, with no line after a final one, and an empty line is kept. In this case a tab
// became blanks up to column 4. In every case mlCount matches the number of lines.
TEST_F(Strings, MemoLinesWrapAtWords) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {}},
        {"abc", 10, {"abc"}},
        {"one two three four", 10, {"one two", "three four"}},
        {"aaaa bbbb", 4, {"aaaa", "bbbb"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"a\r\nb\r\n", 10, {"a", "b"}},
        {"a\r\n\r\nb", 10, {"a", "", "b"}},
        {"a\tb", 10, {"a   b"}},
        {"one \x8D\ntwo", 10, {"one two"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memoLines(c.text, c.width), c.lines) << c.text;
        EXPECT_EQ(mlCount(c.text, c.width), c.lines.size()) << c.text;
    }
    // With the last argument false, the long line is cut to the width and its remainder dropped,
    // leaving one line.
    EXPECT_EQ(memoLines("abcdefgh", 4, 4, false), std::vector<std::string>{"abcd"});
}

// memoLine pads line n to the width with blanks. A line number past the end, or a width of 0,
// gives ''.
TEST_F(Strings, MemoLinePadsToTheWidth) {
    EXPECT_EQ(memoLine("one two three four", 10, 1), "one two   ");
    EXPECT_EQ(memoLine("one two three four", 10, 2), "three four");
    EXPECT_EQ(memoLine("one two three four", 10, 3), "");
    EXPECT_EQ(memoLine("x", 0, 1), "");
    EXPECT_EQ(callFunction("MLCOUNT", {txt("one two three four"), num(10)}).asInteger(), 2);
    EXPECT_EQ(callFunction("MEMOLINE", {txt("one two three four"), num(10), num(2)}).text(), "three four");
}

// UPPER returns a new text and leaves the caller's value as it was. LEN counts array elements, CHR
// takes its code modulo 256 (321 gives 'A'), and ASC of '' is 0. Sizes near 2^40 raise 'String
// overflow' and the call returns NIL.
TEST_F(Strings, RegisteredTextFunctions) {
    Value name = Value::string("camión de carga pesada"_cp);
    EXPECT_EQ(callFunction("UPPER", {name}).text(), "CAMIÓN DE CARGA PESADA"_cp);
    EXPECT_EQ(name.text(), "camión de carga pesada"_cp);  // the caller's copy is untouched
    EXPECT_EQ(callFunction("LEN", {Value::arrayOf({num(1), num(2)})}).asInteger(), 2);
    EXPECT_EQ(callFunction("CHR", {num(65 + 256)}).text(), "A");
    EXPECT_EQ(callFunction("ASC", {txt("")}).asInteger(), 0);
    EXPECT_EQ(callFunction("SPACE", {num(-3)}).text(), "");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(callFunction("REPLICATE", {txt("ab"), num(1LL << 40)}).isNil());
    EXPECT_TRUE(callFunction("SPACE", {num(1LL << 40)}).isNil());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].description, "String overflow");
}
