/*
 * Checks ASTR2ARRAY's splitting and the menu-text hooks. A helper turns the returned array into
 * plain strings so results compare as vectors.
 */
#include "foundation/text_helpers.h"

#include <vector>

#include "foundation_fixture.h"
#include "platform/rt/array.h"

using kx::foundation::ASTR2ARRAY;

namespace {

// Copies each item's string in array order.
std::vector<std::string> pieces(std::string_view text, std::string_view delimiter = ",") {
    std::vector<std::string> result;
    kx::rt::Value array = ASTR2ARRAY(text, delimiter);
    for (const kx::rt::Value& piece : array.array().items())
        result.push_back(piece.string());
    return result;
}

}  // namespace

TEST(SplitText, PiecesInOrderWithEmptyOnesKept) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(pieces("a,b,c"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(pieces("a,,c"), (Pieces{"a", "", "c"}));
    // An empty text still gives one empty piece, and a trailing delimiter adds an empty last
    // piece.
    EXPECT_EQ(pieces(""), (Pieces{""}));
    EXPECT_EQ(pieces("a,"), (Pieces{"a", ""}));
    EXPECT_EQ(pieces("a;b", ";"), (Pieces{"a", "b"}));
    // An empty delimiter leaves the text whole.
    EXPECT_EQ(pieces("abc", ""), (Pieces{"abc"}));
}

TEST(SplitText, ALongerDelimiterResumesOneCharacterAfterItsStart) {
    // "::" is found at index 1, giving "x"; the next piece starts at index 2, so it keeps the
    // second colon as ":y".
    EXPECT_EQ(pieces("x::y", "::"), (std::vector<std::string>{"x", ":y"}));
}

TEST(MenuText, PassesThroughTheTranslationHookUnchanged) {
    EXPECT_EQ(kx::foundation::EVALTEXTOMENU("&Empresas"), "&Empresas");
    EXPECT_EQ(kx::foundation::TRADUCE("Listados"), "Listados");
}
