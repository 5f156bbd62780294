/*
 * Checks the shell's panel records: the escape and unescape text functions, the fixed-width byte
 * layout that MailRecord builds from a mail request, and ReadResult, which turns an eight-byte
 * answer into an id and a result. Each test calls these functions directly and compares bytes, so
 * no fixture or window is needed.
 */
#include <gtest/gtest.h>

#include "platform/rt/text.h"
#include "shell/panel_records.h"

namespace kx::shell {
namespace {

TEST(PanelRecords, EscapeKeepsOnlyAsciiLettersAndUnescapeGivesThemBack) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    for (const Case& c : std::vector<Case>{{"1", "%31"},
                                           {" ", "%20"},
                                           {"\xE9", "%E9"},  // an accented e in the code page
                                           {"a+b", "a%2Bb"},
                                           {"Copia /s C:\\x", "Copia%20%2Fs%20C%3A%5Cx"}}) {
        // Only ASCII letters pass unchanged. Digits, blanks, punctuation and high bytes each
        // become "%" followed by two uppercase hex digits.
        EXPECT_EQ(KXCC_ESCAPE(c.text), c.escaped) << c.text;
        // Every "+" ends as a blank, also the one that was escaped.
        std::string back = c.text;
        for (char& ch : back)
            if (ch == '+') ch = ' ';
        EXPECT_EQ(KXCC_UNESCAPE(c.escaped), back) << c.escaped;
    }
    EXPECT_EQ(KXCC_UNESCAPE("a+b"), "a b");
    EXPECT_EQ(KXCC_UNESCAPE("%e9%zz%4"), "\xE9%zz%4");  // either case; an incomplete escape passes
}

TEST(PanelRecords, MailAddressListsFillTheirFieldWithBlanksAndNoZero) {
    std::string record = MailRecord({.nId = 7,
                                     .cTo = "ana@example.com;luis@example.com",
                                     .cSubject = std::string(300, 's'),
                                     .nShowDialog = 1,
                                     .hApp = 0x40004});
    // The record is 3596 bytes: a four-byte id, the fields, and eight closing bytes. The To list
    // starts at offset 4 and fills 256 bytes: the 32-character list followed by 224 blanks.
    ASSERT_EQ(record.size(), 3596u);
    std::string to = record.substr(4, 256);
    EXPECT_EQ(to, "ana@example.com;luis@example.com" + std::string(256 - 32, ' '));
    EXPECT_EQ(record.substr(260, 256), std::string(256, '\0'));        // an empty list stays zeros
    EXPECT_EQ(record.substr(772, 256), std::string(255, 's') + '\0');  // a text is cut before its zero
    // The last eight bytes hold nShowDialog (1) and then hApp (0x40004), each as a four-byte
    // little-endian number.
    EXPECT_EQ(record.substr(3588, 8), std::string("\x01\0\0\0\x04\0\x04\0", 8));
}

TEST(PanelRecords, ResultsAreReadOnlyFromEightBytes) {
    // The first four bytes give the id (0x04D2, which is 1234) and the next four a signed result.
    // Answers of 4 or 12 bytes give no result at all.
    auto result = ReadResult(std::string("\xD2\x04\0\0\xF9\xFF\xFF\xFF", 8));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->nId, 1234u);
    EXPECT_EQ(result->nResult, -7);
    EXPECT_FALSE(ReadResult(std::string(4, '\0')));
    EXPECT_FALSE(ReadResult(std::string(12, '\0')));
}

}  // namespace
}  // namespace kx::shell
