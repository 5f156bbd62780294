/*
 * Checks small helpers of the errors library. These are FINDCHAR's search for the nth occurrence,
 * LFN2SFNEX's path shortening, the form of GETSECUREPATH, the answers of LOGEND over repeated
 * calls, and _AINFO with no product record.
 */
#include <gtest/gtest.h>

#include "errors/find_char.h"
#include "errors/product.h"
#include "errors/program_place.h"

namespace {

// Positions are 1-based, and 0 means not found. That covers n beyond the count, n of 0, an empty
// text or an empty sub. Matches may overlap: "aa" sits in "aaaa" at 1, 2 and 3, so n 3 gives 3 and
// n 4 gives 0.
TEST(FindChar, FindsTheNthOccurrenceOverlappingOnesIncluded) {
    struct Case {
        const char* text;
        const char* sub;
        long n;
        std::size_t expected;
    };
    const Case cases[] = {
        {"a;b;c", ";", 1, 2}, {"a;b;c", ";", 2, 4}, {"a;b;c", ";", 3, 0}, {"aaaa", "aa", 3, 3},
        {"aaaa", "aa", 4, 0}, {"", ";", 1, 0},      {"abc", "", 1, 0},    {"abc", "b", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kx::errors::FINDCHAR(c.text, c.sub, c.n), c.expected)
            << c.text << " " << c.sub << " " << c.n;
    }
}

TEST(Lfn2SfnEx, KeepsTheFileNameAndShortensTheFolder) {
    EXPECT_EQ(kx::errors::LFN2SFNEX(""), "");
    EXPECT_EQ(kx::errors::LFN2SFNEX("ERROR.LOG"), "ERROR.LOG");
    // A folder that cannot be found leaves only the file name, while the C:\tmp folder is kept
    // whole.
    EXPECT_EQ(kx::errors::LFN2SFNEX("C:\\no existe\\nunca\\Error.log"), "Error.log");
    EXPECT_EQ(kx::errors::LFN2SFNEX("C:\\tmp\\Error.log"), "C:\\tmp\\Error.log");
}

TEST(SecurePath, IsTheProgramFolderInCapitalsWithABackslash) {
    std::string path = kx::errors::GETSECUREPATH();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '\\');
    EXPECT_EQ(path.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

// LOGEND keeps state for the whole process. Only the very first call answers nothing, so this test
// relies on no earlier call in the run.
TEST(LogEnd, AnswersNothingOnceThenAnEmptyText) {
    EXPECT_FALSE(kx::errors::LOGEND().has_value());
    EXPECT_EQ(kx::errors::LOGEND(), std::optional<std::string>(""));
    EXPECT_EQ(kx::errors::LOGEND(), std::optional<std::string>(""));
}

TEST(ProductInfo, IsThreeEmptyTextsWithoutAProductRecord) {
    EXPECT_EQ(kx::errors::_AINFO(), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
