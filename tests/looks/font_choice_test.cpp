// Report fonts found again in Fonts.dbf or added to it, by the font dialog's choice and by the colour step of
// a save; the user font's title.

#include "looks/font_choice.h"
#include "looks/font_rows.h"
#include "looks/look_view.h"
#include "looks/working_copy.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/registry.h"
#include "tests/looks/looks_fixture.h"
#include "tests/platform/os/lock_holder.h"

namespace kx::looks {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using rt::Value;

// Font 1 is plain Arial in colour 0 and font 2 is bold Times New Roman in colour 2002; any new row
// therefore gets number 3.
const std::vector<kxtest::FontsRow> kTwoFonts = {{1, "Arial", false, false, 0, -12, 0},
                                                 {2, "Times New Roman", true, false, 0, -12, 2002}};

class FontChoice : public kxtest::LooksTest {
  protected:
    // Fonts with these rows, open in the colour dialog's view.
    void open(const std::vector<kxtest::FontsRow>& rows) {
        // The old view is dropped first so it releases the table before makeFonts rewrites
        // Fonts.dbf. The alias is then copied into the working copy so that SELECTFONT works on
        // this view's table.
        view.reset();
        makeFonts(rows);
        view = std::make_unique<LookView>();
        ASSERT_TRUE(view->opened());
        workingCopy().cFontsAlias = view->cFontsAlias();
    }
    std::string fonts() {
        // The view is dropped before reading the file, so a caller must call open again before the
        // next SELECTFONT; the case loops below do this on each pass.
        view.reset();
        return dbfread("inf/Fonts.dbf");
    }

    FontChoice() { makeColorW(); }
    std::unique_ptr<LookView> view;
};

TEST_F(FontChoice, AChosenFontIsFoundAgainWhenEqualAndAddedWithTheNextNumberForAnyDifference) {
    struct Case {
        const char* cWhat;
        kit::FontChoice choice;
        std::int64_t nExpected;
    };
    // Face comparison ignores case and trailing blanks, and height is compared by magnitude, so 12
    // finds -12. Any other difference appends font 3.
    const Case cases[] = {
        {"the same face in other case, with blanks", kxtest::fontChoice("arial   ", -12, 400, 0, 0, false),
         1},
        {"bold", kxtest::fontChoice("Arial", -12, 700, 0, 0, false), 3},
        {"italic", kxtest::fontChoice("Arial", -12, 400, 0, 0, true), 3},
        {"width", kxtest::fontChoice("Arial", -12, 400, 0, 6, false), 3},
        {"height", kxtest::fontChoice("Arial", -14, 400, 0, 0, false), 3},
        {"colour", kxtest::fontChoice("Arial", -12, 400, 255, 0, false), 3},
        {"a height of the other sign", kxtest::fontChoice("Arial", 12, 400, 0, 0, false), 1},
    };
    for (const Case& c : cases) {
        open(kTwoFonts);
        ScopedHeadless headless(Script().ChooseFont(c.choice));
        // With the third argument true, the chooser runs and the script's ChooseFont answers it.
        EXPECT_EQ(SELECTFONT(1, nullptr, true), c.nExpected) << c.cWhat;
        const std::string rows = fonts();
        EXPECT_EQ(rows.find("NFONT=3") != std::string::npos, c.nExpected == 3) << c.cWhat << "\n" << rows;
    }
}

TEST_F(FontChoice, ACancelledChooserKeepsTheFontAndAddsNothing) {
    open(kTwoFonts);
    ScopedHeadless headless(Script().CancelChooser());
    // A cancelled chooser returns the font asked for, 2, unchanged.
    EXPECT_EQ(SELECTFONT(2, nullptr, true), 2);
    EXPECT_EQ(fonts().find("NFONT=3"), std::string::npos);
}

TEST_F(FontChoice, OnlyAnEmptyTableGetsArial) {
    open({});
    EXPECT_EQ(SELECTFONT(1), 1);
    // The second call finds the Arial row the first call added, so the table still holds a single
    // row.
    EXPECT_EQ(SELECTFONT(1), 1);
    EXPECT_EQ(fonts(), "  NFONT=1 CFACENAME=\"Arial\" LBOLD=F LITALIC=F NWIDTH=5 NHEIGHT=14 NCOLOR=0\n");
    // Neither the number asked for nor 1: the first row, and no second "Arial".
    open({{5, "Times New Roman", false, false, 0, -12, 0}, {7, "Courier New", false, false, 0, -12, 0}});
    // Asking for 3 when only 5 and 7 exist returns 5, the first row, and no Arial is added because
    // the table is not empty.
    EXPECT_EQ(SELECTFONT(3), 5);
    EXPECT_EQ(fonts().find("Arial"), std::string::npos);
}

TEST_F(FontChoice, AFailedAppendWritesNothing) {
    open(kTwoFonts);
    kxtest::LockHolder holder;
    // A separate holder opens Fonts.dbf for shared write and holds an exclusive lock, so appending
    // the new font fails. The choice then falls back to font 1 and no row 3 is written.
    ASSERT_EQ(holder.send("open shared write " + reportFile("Fonts.dbf").string()), "ok");
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu) + " 1"), "ok");
    ScopedHeadless headless(Script().ChooseFont(kxtest::fontChoice("Arial", -20, 400, 0, 0, false)));
    EXPECT_EQ(SELECTFONT(1, nullptr, true), 1);
    EXPECT_EQ(fonts().find("NFONT=3"), std::string::npos);
}

TEST_F(FontChoice, TheLabelShowsTheChosenFontInItsColour) {
    open(kTwoFonts);
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 300, "Prueba");
    auto label = std::make_shared<kit::TSay>();
    label->New(10, 10, kit::Text("Titulos"), dialog.get());
    EXPECT_EQ(SELECTFONT(2, label.get()), 2);
    // The heights map to whole points as 12→9 and 16→12. "Negrita" comes from the bold flag of
    // font 2, and the label takes the font's colour 2002.
    EXPECT_EQ(label->cCaption, "Times New Roman,   9 Negrita");
    EXPECT_EQ(label->nClrText, 2002u);
    // After a choice, " Negrita" follows the font chosen, not the one before it.
    ScopedHeadless headless(Script().ChooseFont(kxtest::fontChoice("Arial", -16, 400, 255, 0, true)));
    SELECTFONT(2, label.get(), true);
    EXPECT_EQ(label->cCaption, "Arial,  12 Cursiva");
    EXPECT_EQ(label->nClrText, 255u);
}

TEST_F(FontChoice, TheColourStepOfASaveKeepsFindsOrAddsTheFontInTheColour) {
    // Fonts 1 and 3 differ only in colour, 0 against 2002, which lets the colour step find font 3
    // for font 1 in 2002.
    open({{1, "Arial", false, true, 3, -12, 0},
          {2, "Times New Roman", true, false, 0, -12, 2002},
          {3, "Arial", false, true, 3, -12, 2002}});
    struct Case {
        std::int64_t nFont;
        std::int64_t nColour;
        std::int64_t nExpected;
    };
    // Traced cases: font 2 already has 2002 and is kept; font 1 in 2002 finds 3; font 1 in 77 has
    // no match and is appended as 4; the unknown font 9 stays 9.
    const Case cases[] = {{2, 2002, 2}, {1, 2002, 3}, {1, 77, 4}, {9, 77, 9}};
    for (const Case& c : cases) {
        std::int64_t nFont = c.nFont;
        USETCOLORFONT(view->cFontsAlias(), nFont, c.nColour);
        EXPECT_EQ(nFont, c.nExpected) << c.nFont << " in " << c.nColour;
    }
    // The row added copies the font with the new colour.
    EXPECT_NE(fonts().find("NFONT=4 CFACENAME=\"Arial\" LBOLD=F LITALIC=T NWIDTH=3 NHEIGHT=-12 NCOLOR=77"),
              std::string::npos);
}

TEST_F(FontChoice, TheUserFontsTitleGivesWholePoints) {
    // Height -13 gives 10 points and -11 gives 8. The line break is "\n\r", followed by "Negrita
    // Cursiva" or by nothing when both flags are false.
    workingCopy().aUserFont = Value::arrayOf({Value::string("Arial"), Value::integer(0), Value::integer(-13),
                                              Value::logical(true), Value::logical(true)});
    EXPECT_EQ(CFONTTITLE(), "Arial, 10\n\rNegrita Cursiva");
    workingCopy().aUserFont = Value::arrayOf({Value::string("Tahoma"), Value::integer(0), Value::integer(-11),
                                              Value::logical(false), Value::logical(false)});
    // Calling through the runtime registry must give the same title as the direct call.
    EXPECT_EQ(rt::callFunction("CFONTTITLE", {}).string(), "Tahoma, 8\n\r");
}

}  // namespace
}  // namespace kx::looks
