/*
 * Tests the single-byte text helpers, which work on Windows-1252 bytes: case mapping that keeps
 * accents, case-blind equality by the same table, a Spanish collation, and conversions to and from
 * UTF-8. toCp1252 and the _cp literal first turn the UTF-8 test strings into those bytes.
 */
#include <gtest/gtest.h>

#include "platform/rt/text.h"

using namespace kx::rt;

// Each pair maps both ways, so upper and lower invert each other on these letters. Digits and
// punctuation pass unchanged.
TEST(Text, UpperAndLowerKeepAccents) {
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"año", "AÑO"},     {"camión", "CAMIÓN"}, {"pingüino", "PINGÜINO"}, {"façade", "FAÇADE"},
        {"àèìòù", "ÀÈÌÒÙ"}, {"œšžÿ", "ŒŠŽŸ"},     {"123-_.", "123-_."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upper(toCp1252(c.lower)), toCp1252(c.upper)) << c.lower;
        EXPECT_EQ(lower(toCp1252(c.upper)), toCp1252(c.lower)) << c.upper;
    }
    EXPECT_EQ(upper("ß"_cp), "ß"_cp);  // no capital of its own
    EXPECT_EQ(upperChar(0xD7), 0xD7);  // the multiplication sign is no letter
}

// Texts of different length are not equal even when one is a prefix of the other, and an
// unaccented letter differs from its accented form.
TEST(Text, EqualIgnoringCaseFollowsTheCaseTable) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"año", "AÑO", true},  {"Pingüino", "PINGÜINO", true}, {"", "", true},
        {"ano", "AÑO", false}, {"CODE", "COD", false},         {"COD", "CODE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(equalIgnoringCase(toCp1252(c.a), toCp1252(c.b)), c.equal);
    }
}

// Accented and tilde letters sort after their base letter and before the next letter, so 'NZ'
// precedes 'ÑA'. Capitals come before small letters, digits before letters, and a prefix before
// the longer text.
TEST(Text, SpanishOrder) {
    // Each pair in ascending order.
    const char* ascending[][2] = {
        {"N", "Ñ"}, {"Ñ", "O"},    {"NZ", "ÑA"}, {"A", "Á"},           {"Á", "B"}, {"Z", "a"},
        {"1", "A"}, {"ab", "abc"}, {"", "a"},    {"CAMION", "CAMIÓN"}, {"u", "ü"},
    };
    for (auto& pair : ascending) {
        std::string a = toCp1252(pair[0]), b = toCp1252(pair[1]);
        EXPECT_LT(collate(a, b), 0) << pair[0] << " < " << pair[1];
        EXPECT_GT(collate(b, a), 0);
    }
    EXPECT_EQ(collate("abc", "abc"), 0);
}

// collationWeight gives each of the 256 bytes a different weight, so no two distinct bytes weigh
// the same.
TEST(Text, WeightsAreAPermutation) {
    bool seen[256] = {};
    for (int c = 0; c < 256; ++c) {
        auto w = collationWeight(static_cast<unsigned char>(c));
        EXPECT_FALSE(seen[w]) << c;
        seen[w] = true;
    }
}

TEST(Text, Utf8Conversions) {
    EXPECT_EQ("Atención"_cp,
              "Atenci\xF3"
              "n");
    EXPECT_EQ("€ “x”"_cp, "\x80 \x93x\x94");
    EXPECT_EQ(toCp1252("日本"), "??");
    EXPECT_EQ(toUtf8("Atenci\xF3"
                     "n"),
              "Atención");
    // Every byte survives the way out and back, the five unassigned ones included.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(toCp1252(toUtf8(all)), all);
    // Bytes that are not UTF-8 pass as they are.
    EXPECT_EQ(toCp1252("a\xF3z"), "a\xF3z");
}
