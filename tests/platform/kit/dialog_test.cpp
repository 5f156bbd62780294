/*
 * Tests the modal loop of TDialog under the headless backend. Buttons without an action end the
 * loop with their id, Enter presses the default button and Escape cancels. A valid action can
 * refuse any close, the start action runs once after the first paint, and nested loops disable the
 * owner. Other tests cover script errors, an empty script and the unscripted default, then timers
 * on a manual clock. smallDialog builds the dialog, a script is installed, and Activate runs the
 * loop and returns the dialog's result.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/timer.h"
#include "tests/support/manual_clock.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// A small dialog in memory with an OK (1) and a Cancel (2) button.
std::shared_ptr<TDialog> smallDialog(const std::string& title = "Prueba") {
    // The dialog is returned holding its buttons, so the caller can activate it later.
    auto dialog = TDialog::NewInMemory(100, 100, 260, 400, title);
    // The ids are set through the reference that New returns. The trailing true makes "&Aceptar"
    // the default button: Enter presses it, and the unscripted backend answers with it.
    std::make_shared<TButton>()
        ->New(80, 20, "&Aceptar", dialog.get(), nullptr, 80, 24, 0, nullptr, true)
        .nId = IDOK;
    std::make_shared<TButton>()->New(80, 120, "&Cancelar", dialog.get(), nullptr, 80, 24).nId = IDCANCEL;
    return dialog;
}

// One script step ends the dialog. Its recording keeps the title, the button captions in the order
// they were made, and the result.
TEST(DialogLoop, ButtonsWithoutActionEndTheDialogWithTheirId) {
    ScopedHeadless headless(Script().Click(IDCANCEL).In("Prueba"));
    auto dialog = smallDialog();
    EXPECT_EQ(dialog->Activate(), IDCANCEL);
    EXPECT_FALSE(dialog->lActive());
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Prueba");
    EXPECT_EQ(headless->Recordings()[0].aCaptions, (std::vector<std::string>{"&Aceptar", "&Cancelar"}));
    EXPECT_EQ(headless->Recordings()[0].nResult, IDCANCEL);
}

// One script serves two dialogs in turn: the first loop takes Return and the second takes Escape.
TEST(DialogLoop, EnterPressesTheDefaultButtonAndEscapeCancels) {
    ScopedHeadless headless(Script().Key(VK_RETURN).Key(VK_ESCAPE));
    EXPECT_EQ(smallDialog()->Activate(), IDOK);
    EXPECT_EQ(smallDialog()->Activate(), IDCANCEL);
}

// Each close request asks the valid action, and it refuses until finished is set.
TEST(DialogLoop, ValidActionRefusesEveryCloseRequestUntilItsFlagIsSet) {
    bool finished = false;
    int asked = 0;
    auto dialog = smallDialog();
    ScopedHeadless headless(Script()
                                .Close()
                                .Key(VK_ESCAPE)
                                .Click(IDOK)
                                .Run([&] { EXPECT_FALSE(dialog->End(IDOK)); })
                                .Run([&] { finished = true; })
                                .Close());
    // Five requests are made: the close box, Escape, the OK click, End called from code, and the
    // close box again. Only the last one gets a true answer.
    dialog->Activate({.bValid = [&] {
        ++asked;
        return finished;
    }});
    EXPECT_EQ(asked, 5);  // close box, Escape, OK, the program's own End, the close box again
    // The close box that finally closed the dialog gives IDCANCEL, even though OK was clicked
    // earlier.
    EXPECT_EQ(dialog->nResult, IDCANCEL);
}

// No script steps are needed, because the start action ends the dialog itself.
TEST(DialogLoop, StartActionRunsOnceAfterTheFirstPaintAndIsClearedBeforeItRuns) {
    ScopedHeadless headless;
    auto dialog = smallDialog();
    int runs = 0;
    bool paintedBefore = false;
    dialog->bPainted = [&](Canvas&) { paintedBefore = true; };
    dialog->bStart = [&] {
        ++runs;
        EXPECT_TRUE(paintedBefore);
        // bStart is cleared before it runs, so the repaint from SysRefresh inside it cannot start
        // it a second time.
        EXPECT_FALSE(dialog->bStart);
        dialog->Refresh();
        SysRefresh();  // paints again inside the start action
        dialog->End(IDOK);
    };
    EXPECT_EQ(dialog->Activate({.lCentered = true}), IDOK);
    EXPECT_EQ(runs, 1);
}

// Script steps carry on across nested loops. The first Run starts inner from within outer's loop,
// and the steps after it are used by inner until OK ends it. Only then does control return into
// that Run. The depths 1 and 2 come from each loop's level, and outer is disabled only while inner
// runs.
TEST(DialogLoop, ModalLoopsNestAndTheOwnerIsDisabledMeanwhile) {
    auto outer = smallDialog("Fuera");
    auto inner = smallDialog("Dentro");
    inner->oWnd = outer.get();
    std::vector<int> depths;
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    depths.push_back(ModalDepth());
                                    EXPECT_EQ(inner->Activate(), IDOK);
                                    EXPECT_TRUE(outer->IsEnabled());
                                })
                                .Run([&] { depths.push_back(ModalDepth()); })
                                .In("Dentro")
                                .Run([&] { EXPECT_FALSE(outer->IsEnabled()); })
                                .Click(IDOK)
                                .In("Dentro")
                                .Click(IDCANCEL)
                                .In("Fuera"));
    // The last Click, limited to "Fuera", ends outer with Cancel.
    EXPECT_EQ(outer->Activate(), IDCANCEL);
    // After both loops return, the depth is back to 0.
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
    EXPECT_EQ(ModalDepth(), 0);
}

// An empty script throws instead of waiting. The loop still unwinds, so the dialog is not left
// active and the depth goes back to 0.
TEST(DialogLoop, WaitingOnAnEmptyScriptFailsInsteadOfHanging) {
    ScopedHeadless headless;
    auto dialog = smallDialog("Sin respuesta");
    EXPECT_THROW(dialog->Activate(), headless::ScriptExhausted);
    EXPECT_FALSE(dialog->lActive());
    EXPECT_EQ(ModalDepth(), 0);
}

// The first block fails because the step is limited to the title "Otro". The second fails because
// no control has id 999.
TEST(DialogLoop, AStepForAnotherDialogOrAMissingControlIsAScriptError) {
    {
        ScopedHeadless headless(Script().Click(IDOK).In("Otro"));
        EXPECT_THROW(smallDialog()->Activate(), headless::ScriptError);
    }
    ScopedHeadless headless(Script().Click(999));
    EXPECT_THROW(smallDialog()->Activate(), headless::ScriptError);
}

// With no script at all, the loop ends with the default button's id.
TEST(DialogLoop, WithoutAScriptTheDefaultButtonAnswers) {
    auto previous = SetBackend(std::make_unique<headless::HeadlessBackend>());
    EXPECT_EQ(smallDialog()->Activate(), IDOK);
    SetBackend(std::move(previous));
}

TEST(Timers, FireOnTheInjectedClockThroughTheWindow) {
    kxtest::ManualClock clock;
    auto dialog = smallDialog();
    std::vector<std::uint32_t> firedAt;
    std::uint32_t start = clock.tickCount();
    // The timer is due every 3000 ms on the manual clock and runs through the dialog's window.
    auto timer = TTimer::New(
        3000, [&] { firedAt.push_back(clock.tickCount() - start); }, dialog.get());
    // Advancing 2999 ms leaves the timer unfired, and 1 ms more fires it at 3000. FireTimer then
    // fires it again at its next due time, which shows as 6000. The timer is ended before OK
    // closes the dialog.
    ScopedHeadless headless(Script()
                                .Run([&] { timer->Activate(); })
                                .Advance(2999)
                                .Run([&] { EXPECT_TRUE(firedAt.empty()); })
                                .Advance(1)
                                .FireTimer()
                                .Run([&] { timer->End(); })
                                .Click(IDOK));
    dialog->Activate();
    EXPECT_EQ(firedAt, (std::vector<std::uint32_t>{3000, 6000}));
    // After End, no timer is left to wait for.
    EXPECT_FALSE(NextTimerDelay());
}

// The action moves the clock 500 ms past the next due time and calls SysRefresh. The timer still
// runs only once, so it does not fire again while its own action is running.
TEST(Timers, ATimerDoesNotFireAgainWhileItsActionRuns) {
    kxtest::ManualClock clock;
    int runs = 0;
    auto timer = TTimer::New(100, [&] {
        ++runs;
        clock.advance(std::chrono::milliseconds(500));
        SysRefresh();  // would fire the same timer again
    });
    timer->Activate();
    clock.advance(std::chrono::milliseconds(100));
    SysRefresh();
    timer->End();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kx::kit
