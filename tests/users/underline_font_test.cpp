// The underlined twin of a font, directly and by handle.

#include <gtest/gtest.h>

#include "foundation/dialog_font.h"
#include "platform/kit/font.h"
#include "platform/kit/gdi_objects.h"
#include "platform/rt/registry.h"
#include "tests/users/users_fixture.h"
#include "users/underline_font.h"

namespace kx::users {
namespace {

using rt::Value;

TEST(UnderlineFont, CopiesEveryFieldOfTheFontButTheUnderline) {
    const kit::FontDesc original{.cFaceName = "Courier New",
                                 .nHeight = -15,
                                 .nWidth = 7,
                                 .nWeight = 700,
                                 .lItalic = true,
                                 .lStrikeOut = true,
                                 .nEscapement = 900,
                                 .nOrientation = 900,
                                 .nCharSet = 2,
                                 .nOutPrecision = 3,
                                 .nClipPrecision = 4,
                                 .nQuality = 5,
                                 .nPitchFamily = 49};
    const std::shared_ptr<kit::TFont> oFont = kit::TFont::FromDesc(original);
    const std::shared_ptr<kit::TFont> underlined = OCREATEFONTUNDERLINE(oFont);
    // Pointer inequality shows a new font was made, and the next line checks the original stayed
    // without underline.
    ASSERT_NE(underlined, oFont) << "a new font; the given one stays as it is";
    EXPECT_FALSE(oFont->lUnderline());
    // The expected description is the original with only lUnderline changed.
    kit::FontDesc expected = original;
    expected.lUnderline = true;
    EXPECT_EQ(underlined->Desc(), expected);
}

TEST(UnderlineFont, WithoutAFontTheDialogFontIsUnderlined) {
    // Called with no font, it takes its face and sizes from foundation's dialog font settings.
    const kit::FontDesc desc = OCREATEFONTUNDERLINE()->Desc();
    EXPECT_EQ(desc.cFaceName, foundation::CFONTNAME());
    EXPECT_EQ(desc.nHeight, foundation::NFONTHSIZE());
    EXPECT_EQ(desc.nWidth, foundation::NFONTVSIZE());
    EXPECT_TRUE(desc.lUnderline);
}

class UnderlineFontByName : public kxtest::UsersTest {};

TEST_F(UnderlineFontByName, TakesAndGivesFontHandles) {
    // As the checks below show, -20 is the height and true makes the font bold.
    const kit::HGdi hFont = kit::FontHandle(kit::TFont::New("Arial", 0, -20, true));
    // Called by name, it takes a font handle as an integer and returns the new font's handle as an
    // integer.
    const Value hUnderlined = rt::callFunction("OCREATEFONTUNDERLINE", {Value::integer(hFont)});
    const std::shared_ptr<kit::TFont> underlined = kit::FontOf(kit::HGdi(hUnderlined.asInteger()));
    ASSERT_NE(underlined, nullptr);
    EXPECT_EQ(underlined->cFaceName(), "Arial");
    EXPECT_EQ(underlined->nHeight(), -20);
    EXPECT_TRUE(underlined->lBold());
    EXPECT_TRUE(underlined->lUnderline());
    // With no argument, the function called by name also returns an underlined font.
    EXPECT_TRUE(
        kit::FontOf(kit::HGdi(rt::callFunction("OCREATEFONTUNDERLINE", {}).asInteger()))->lUnderline());
    kit::DeleteObject(hFont);
    kit::DeleteObject(kit::HGdi(hUnderlined.asInteger()));
}

}  // namespace
}  // namespace kx::users
