// The tab strip: its layout and scroll buttons, clicks walked as the tabs are drawn, hot letters, changing
// the captions, their editor, and both looks against reviewed pictures.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/rt/arguments.h"
#include "platform/rt/registry.h"
#include "tests/support/picture_compare.h"
#include "ui/tabs.h"

namespace kx::ui {
namespace {

class Tabs : public ::testing::Test {
  protected:
    // The headless member is declared first, so it exists before this body makes the dialog and
    // outlives the dialog and the strip when the fixture is destroyed.
    Tabs() { dialog = kit::TDialog::NewInMemory(0, 0, 80, 420, "Pestanas", nullptr, true, kit::WS_POPUP); }
    // Each call replaces any earlier strip; the action lambda captures the fixture, which owns the
    // strip and so outlives it, and every tab number it reports is appended to chosen in order.
    TTabs& make(std::vector<std::string> aPrompts = {"C&odigo", "&Nombre", "&Grupo"}, int nWidth = 300) {
        tabs = std::make_shared<TTabs>();
        tabs->New(
            10, 10, std::move(aPrompts), [this](int n) { chosen.push_back(n); }, dialog.get(), 1,
            std::nullopt, std::nullopt, true, false, nWidth, 21);
        return *tabs;
    }
    // The width that just holds every tab with its gaps.
    int needed() const {
        // The sum is the strip's own threshold: with sizes a, b, c and margin m it is 5 + (a+2m+2)
        // + (b+2m+2) + (c+2m+2), and the first test shows one pixel less already brings the
        // buttons up.
        int total = 5;
        for (int size : tabs->aSizes)
            total += size + 2 * tabs->nMargen + 2;
        return total;
    }
    // Gives the strip a new width, as its window's layout does.
    void resize(int nWidth) {
        // The tests read nFirst and the buttons right after this returns, so the WM_SIZE, with
        // nWidth in the low word and 21 in the high word, must be handled within SendMsg.
        tabs->Move(10, 10, nWidth, tabs->nHeight());
        tabs->SendMsg(kit::WM_SIZE, 0, kit::MakeLong(static_cast<unsigned>(nWidth), 21));
    }
    // Presses at y 9, three pixels inside the tab's placed left edge; a tab that is not placed,
    // such as one scrolled off, gets no press at all.
    void click(int nTab) {
        for (const auto& p : tabs->PlacedTabs())
            if (p.nTab == nTab) tabs->LButtonDown(9, p.rect.left + 3, 0);
    }
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    std::shared_ptr<kit::TDialog> dialog;
    std::shared_ptr<TTabs> tabs;
    std::vector<int> chosen;
};

TEST_F(Tabs, TabsThatFitHideTheScrollButtonsAndNarrowerOnesShowThemAtTheRight) {
    make();
    // A tab's size is the extent of its caption without the ampersand, plus 28.
    EXPECT_EQ(tabs->aSizes[0], tabs->oFont->TextExtent("Codigo").cx + 28);
    EXPECT_FALSE(tabs->oBtns->IsVisible());
    // nFirst counts from 1, so 1 means no tab is scrolled off.
    EXPECT_EQ(tabs->nFirst, 1);
    // The total counts the gaps between the tabs: one pixel less than it needs shows the buttons.
    int width = needed() - 1;
    resize(width);
    EXPECT_TRUE(tabs->oBtns->IsVisible());
    // The 32-wide buttons start at width - 32, so they end flush with the strip's right edge.
    EXPECT_EQ(tabs->oBtns->GetRect(), kit::Rect::fromSize(2, width - 32, 32, 16));
    resize(needed());
    EXPECT_FALSE(tabs->oBtns->IsVisible());
}

TEST_F(Tabs, TheScrollButtonsMoveTheFirstTabUntilTheLastShows) {
    // Five captions do not fit in 200 pixels, so the buttons show from the start.
    make({"&Uno", "&Dos", "&Tres", "&Cuatro", "&Cinco"}, 200);
    ASSERT_TRUE(tabs->oBtns->IsVisible());
    auto forward = [&] {
        tabs->oBtns->GoDown();
        // The snapshot redraws the strip, so PlacedTabs and lBottom describe the new first tab
        // before the loop tests them again.
        headless->Snapshot(*dialog);
    };
    dialog->Activate({.lModal = false});
    headless->Snapshot(*dialog);
    int steps = 0;
    // Capped at 10 steps so a strip that never reports its last tab fails instead of looping
    // forever.
    while (!tabs->lBottom && steps < 10) {
        forward();
        ++steps;
    }
    int first = tabs->nFirst;
    EXPECT_GT(first, 1);
    EXPECT_EQ(tabs->PlacedTabs().back().nTab, 5);
    forward();
    EXPECT_EQ(tabs->nFirst, first);  // the last tab shows: no further
    tabs->oBtns->GoUp();
    EXPECT_EQ(tabs->nFirst, first - 1);
    // Wide enough again: every tab from the first.
    resize(400);
    // Once every tab fits, the strip starts again from tab 1.
    EXPECT_EQ(tabs->nFirst, 1);
}

TEST_F(Tabs, ClicksSelectTheTabDrawnThere) {
    make();
    click(2);
    click(2);                                                       // the selected tab again: no action
    tabs->LButtonDown(19, tabs->PlacedTabs()[2].rect.left + 3, 0);  // below the tabs
    click(3);
    tabs->LButtonDown(9, 290, 0);  // past every tab: the last
    click(1);
    // Trace: 2 is recorded; the repeated 2 is already selected; y 19 hits no tab; 3 is recorded; x
    // 290 picks the last tab, 3, which is already selected; 1 is recorded.
    EXPECT_EQ(chosen, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(tabs->nOption, 1);
}

TEST_F(Tabs, HotLettersSelectByTheKeyboardMenuCommand) {
    make();
    // The match ignores case: 'g' finds "&Grupo", and a letter no caption marks gives 0.
    EXPECT_EQ(tabs->GetHotPos('g'), 3);
    EXPECT_EQ(tabs->GetHotPos('o'), 1);
    EXPECT_EQ(tabs->GetHotPos('x'), 0);
    // 'n' selects "&Nombre", tab 2, and the message answers 0; the unknown 'x' returns false and
    // selects nothing, so chosen holds only 2.
    EXPECT_EQ(tabs->SendMsg(kit::WM_SYSCOMMAND, 61696, 'n'), 0);
    EXPECT_FALSE(tabs->SysCommand(61696, 'x'));
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(Tabs, ChangingTheCaptionsKeepsTheSelectionAmongThem) {
    make();
    tabs->SetOption(3);
    // Removing the selected last caption moves the selection to the new last tab.
    tabs->DelItem();
    EXPECT_EQ(tabs->aPrompts, (std::vector<std::string>{"C&odigo", "&Nombre"}));
    EXPECT_EQ(tabs->nOption, 2);
    tabs->AddItem("&Ciudad");
    EXPECT_EQ(tabs->aSizes.size(), 3u);
    tabs->SetTabs();
    EXPECT_EQ(tabs->aPrompts, (std::vector<std::string>{"&One", "&Two", "T&hree"}));
    EXPECT_EQ(tabs->GetHotPos('h'), 3);
    // Deleting the only caption leaves the placeholder caption, with tab 1 selected.
    tabs->SetTabs({"&Solo"});
    tabs->DelItem();
    EXPECT_EQ(tabs->aPrompts, std::vector<std::string>{"No Defined"});
    EXPECT_EQ(tabs->nOption, 1);
}

TEST_F(Tabs, TheCaptionsEditorGivesTrimmedLinesAndTheFirstTab) {
    make();
    tabs->SetOption(2);
    // Only aPrompts has an editor; any other name gives an empty action.
    EXPECT_FALSE(tabs->Inspect("nOption"));
    // Queued before the editor opens: the text has blanks around Uno and an empty line, and the
    // result below shows the lines trimmed and the empty one dropped.
    headless->GetScript().Type(100, "\x01  Uno \r\n\r\nDos").In("Edit prompts").Click(101);
    kit::Action edit = tabs->Inspect("aPrompts");
    ASSERT_TRUE(edit);
    edit();
    EXPECT_EQ(tabs->aPrompts, (std::vector<std::string>{"Uno", "Dos"}));
    // New captions move the selection from 2 back to the first tab.
    EXPECT_EQ(tabs->nOption, 1);
    EXPECT_EQ(headless->Recordings().back().aCaptions, (std::vector<std::string>{"&Ok", "&Cancel"}));
}

TEST_F(Tabs, BothLooksMatchTheirReviewedPictures) {
    // LCLASSIC is redefined before each pass's dialog and strip are made; the classic look draws
    // line style 1 at height 21, the other style 0 at height 22.
    for (bool classic : {false, true}) {
        SCOPED_TRACE(classic);
        rt::define("LCLASSIC", [classic](rt::Arguments&) { return classic; });
        dialog = kit::TDialog::NewInMemory(0, 0, 40, 320, "Pestanas", nullptr, true, kit::WS_POPUP);
        make({"C&odigo", "&Nombre", "&Grupo"}, 300);
        tabs->SetOption(2);
        dialog->Activate({.lModal = false});
        EXPECT_EQ(tabs->nLineStyle, classic ? 1 : 0);
        EXPECT_EQ(tabs->nHeight(), classic ? 21 : 22);
        EXPECT_LT(
            kxtest::CompareWithGolden(
                *headless->Snapshot(*dialog),
                kxtest::GoldenPicture("tests/ui/golden", classic ? "tabs_classic.png" : "tabs_house.png")),
            0.005);
        // Ends the pass's dialog so the next pass starts with a fresh one.
        dialog->End();
    }
    // Puts LCLASSIC back to false so later tests in the same process do not inherit the classic
    // look.
    rt::define("LCLASSIC", [](rt::Arguments&) { return false; });
}

}  // namespace
}  // namespace kx::ui
