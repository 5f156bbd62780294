/*
 * Checks the tips window. The tips file MsgHelp.sbq holds a show flag on its first line and one
 * tip on each line after it. SABIASQUE shows the tips one at a time and writes the choice to stop
 * showing them back to the file. Tests write the file into the data root, drive the dialog with a
 * headless script of clicks, and use look to record what the window shows between clicks.
 * ForgetTips runs before and after each test to drop tips an earlier test loaded.
 */
#include "shell/tips.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/shell/shell_fixture.h"

namespace kx::shell {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;

// What the tips window shows at a moment: the tip, and whether previous, next and the check box are usable.
struct Seen {
    std::string cTip;
    bool lPrevious;
    bool lNext;
    bool lCheckShown;
    bool operator==(const Seen&) const = default;
};

class TipsTest : public kxtest::ShellTest {
  protected:
    TipsTest() { ForgetTips(); }
    ~TipsTest() override { ForgetTips(); }
    void write(const std::string& cBytes) { std::ofstream(root / "MsgHelp.sbq", std::ios::binary) << cBytes; }
    std::string saved() { return kxtest::fileText(root / "MsgHelp.sbq"); }
    // A script step that keeps what the window shows.
    std::function<void()> look(std::vector<Seen>& seen) {
        return [&seen] {
            // This process's own window: tests running beside it publish windows of the same caption.
            kit::TDialog* found = nullptr;
            for (kit::TWindow* window : kit::TopLevelWindows())
                if (window->cCaption == cp(" ¿Sabías que...? ")) found = dynamic_cast<kit::TDialog*>(window);
            ASSERT_NE(found, nullptr);
            kit::TDialog& dialog = *found;
            // Control 101 holds the tip, 560 is previous, 550 is next and 102 is the check box,
            // matching the order of the Seen fields.
            seen.push_back(Seen{dynamic_cast<kit::TSay&>(*dialog.ControlById(101)).bGet(),
                                dialog.ControlById(560)->IsEnabled(), dialog.ControlById(550)->IsEnabled(),
                                dialog.ControlById(102)->IsVisible()});
        };
    }
};

TEST_F(TipsTest, StepsThroughTheTipsAndSavesTheChoiceInCrLfLines) {
    // The flag line only needs a leading 1. Tips are trimmed, so "  dos  " shows as "dos".
    write("1 mostrar\nuno\r\n  dos  \ntres\n");
    std::vector<Seen> seen;
    ScopedHeadless headless(
        Script().Run(look(seen)).Click(102).Click(550).Run(look(seen)).Click(550).Run(look(seen)).Click(551));
    EXPECT_TRUE(SABIASQUE().asLogical());
    EXPECT_EQ(seen,
              (std::vector<Seen>{
                  {"uno", false, true, true}, {"dos", true, true, false}, {"tres", true, false, false}}));
    // The flag is saved as 0, and every line ends in CR LF whatever endings the file had.
    EXPECT_EQ(saved(), "0\r\nuno\r\ndos\r\ntres\r\n");
    EXPECT_EQ(GETFILESBQ(), "MsgHelp.sbq");
    // The flag is now off: without lForce nothing shows.
    ScopedHeadless quiet;
    EXPECT_TRUE(SABIASQUE().asLogical());
    EXPECT_TRUE(quiet->Recordings().empty());
}

TEST_F(TipsTest, AStartPastTheLastLineBeginsAtTheFirstTipAndOneTipIsTheLast) {
    write("1\nuno\ndos\ntres\n");
    std::vector<Seen> seen;
    {
        ScopedHeadless headless(Script().Run(look(seen)).Click(551));
        SABIASQUE(5);
    }
    ForgetTips();
    write("1\nsolo\n");
    {
        // With a single tip, next is disabled from the start, and clicking it leaves the same tip
        // shown.
        ScopedHeadless headless(Script().Run(look(seen)).Click(550).Run(look(seen)).Click(551));
        SABIASQUE();
    }
    EXPECT_EQ(seen,
              (std::vector<Seen>{
                  {"uno", false, true, true}, {"solo", true, false, true}, {"solo", true, false, true}}));
}

TEST_F(TipsTest, ALongTipIsWrappedAtWordsAndAMissingFileSaysSo) {
    std::string words;
    while (words.size() < 1200)
        words += "palabra" + std::to_string(words.size()) + " ";
    write("0\n" + words + "\n");
    LOADMSGS();
    // About 1200 characters wrap into three lines of at most 500 characters each, broken at
    // blanks. Joined with blanks, they give back the trimmed original.
    ASSERT_EQ(TipLines().size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_LE(TipLines()[i].size(), 500u);
        EXPECT_FALSE(TipLines()[i].ends_with(' '));
    }
    EXPECT_EQ(TipLines()[1] + " " + TipLines()[2] + " " + TipLines()[3], std::string(rt::alltrim(words)));

    ForgetTips();
    std::filesystem::remove(root / "MsgHelp.sbq");
    const std::size_t shown = backend().Recordings().size();
    // With lForce set and no file present, SABIASQUE answers nil after one error box and creates
    // no file.
    EXPECT_TRUE(SABIASQUE(1, "MsgHelp.sbq", true).isNil());
    ASSERT_EQ(backend().Recordings().size(), shown + 1);
    EXPECT_EQ(backend().Recordings().back().cTitle, "Error");
    EXPECT_FALSE(std::filesystem::exists(root / "MsgHelp.sbq"));
}

}  // namespace
}  // namespace kx::shell
