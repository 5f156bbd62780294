// Input that the display back end hands over beyond mouse buttons and keys: the mouse wheel, a whole window
// becoming active or inactive, F1, and descriptors served by the same loop.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/focus.h"
#include "platform/kit/help_request.h"
#include "platform/kit/input.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/timer.h"
#include "tests/support/manual_clock.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Records one MouseWheel call, with its point given in screen coordinates.
struct WheelSeen {
    unsigned nKeys;
    int nDelta;
    int nXPos;
    int nYPos;
};

// A window that takes the wheel or lets it pass to its parent.
class WheelWindow : public TWindow {
  public:
    // When lTakes is set the wheel is answered with 0. Otherwise nullopt lets it pass to the
    // parent.
    bool lTakes = false;
    std::vector<WheelSeen> seen;
    LResult MouseWheel(unsigned nKeys, int nDelta, int nXPos, int nYPos) override {
        seen.push_back({nKeys, nDelta, nXPos, nYPos});
        return lTakes ? LResult(0) : std::nullopt;
    }
};

TEST(WheelInput, GoesToTheFocusedWindowAndUpItsParentsUntilOneTakesIt) {
    auto top = std::make_shared<WheelWindow>();
    // Move takes top, left, width and height, so this window sits at left 200, top 100.
    top->nStyle = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    top->Move(100, 200, 300, 200);
    auto child = std::make_shared<WheelWindow>();
    child->nStyle = WS_CHILD | WS_VISIBLE;
    child->oWnd = top.get();
    child->Move(10, 10, 50, 20);
    top->AddControl(child);
    // The wheel starts at the focused window, so the child sees it first.
    child->SetFocus();

    // The point is in the client coordinates of top. The screen x is left 200, plus the client
    // origin's x, plus 30.
    WheelInput(*top, {30, 40}, -WHEEL_DELTA, MK_SHIFT);
    ASSERT_EQ(child->seen.size(), 1u);
    // The child does not take the wheel, so it passes up and each window sees it once.
    ASSERT_EQ(top->seen.size(), 1u);
    Point origin = top->ClientOrigin();
    EXPECT_EQ(top->seen[0].nDelta, -WHEEL_DELTA);
    EXPECT_EQ(top->seen[0].nKeys, MK_SHIFT);
    EXPECT_EQ(top->seen[0].nXPos, 200 + origin.x + 30);  // on the screen
    EXPECT_EQ(top->seen[0].nYPos, 100 + origin.y + 40);

    // Once the child takes the wheel, top is not called and its count stays at 1.
    child->lTakes = true;
    WheelInput(*top, {30, 40}, 2 * WHEEL_DELTA);
    EXPECT_EQ(child->seen.back().nDelta, 2 * WHEEL_DELTA);
    EXPECT_EQ(top->seen.size(), 1u);

    ClearFocus();  // the focus is elsewhere: the window under the wheel takes it
    // The child covers rows 10 to 30, so y 40 lies outside it and top is the window under the
    // point.
    WheelInput(*top, {30, 40}, WHEEL_DELTA);
    EXPECT_EQ(top->seen.size(), 2u);
}

TEST(ActivateInput, ComingBackGivesTheFocusBackAndGoingAwayRunsNoValidAction) {
    rt::Value name = rt::Value::string("     ");
    rt::Value city = rt::Value::string("     ");
    int validRuns = 0;
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Ficha");
    auto first = std::make_shared<TGet>();
    first->New(10, 10, SetGetBlock(name), dialog.get(), 100, 20);
    auto second = std::make_shared<TGet>();
    // The second TGet has a valid action that counts its runs.
    second->New(40, 10, SetGetBlock(city), dialog.get(), 100, 20, "", [&] {
        ++validRuns;
        return true;
    });
    ScopedHeadless headless(Script()
                                .Run([&] {
                                    second->SetFocus();
                                    ClearFocus();  // a message box took the focus and closed
                                    // Coming back gives the focus to the last focused control,
                                    // even after the focus was cleared.
                                    ActivateInput(*dialog, true);
                                    EXPECT_TRUE(second->HasFocus());
                                    // The count is reset so that only what deactivation runs is
                                    // measured.
                                    validRuns = 0;
                                    ActivateInput(*dialog, false);  // the user went to another program
                                    EXPECT_TRUE(second->HasFocus());
                                    EXPECT_EQ(validRuns, 0);
                                    second->Hide();
                                    ClearFocus();
                                    // The last focused control is hidden, so the first tab stop
                                    // takes the focus.
                                    ActivateInput(*dialog, true);  // the last one is gone: the first tab stop
                                    EXPECT_TRUE(first->HasFocus());
                                })
                                .Key(VK_ESCAPE));
    dialog->Activate();
}

// Owns a pipe. Both ends stay -1 if pipe fails. Send makes the read end readable, and Drain reads
// the byte back so it stops being readable and is not served again. The destructor unwatches the
// read end before closing it.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        UnwatchDescriptor(read);
        ::close(read);
        ::close(write);
    }
    void Send() const { EXPECT_EQ(::write(write, "x", 1), 1); }
    void Drain() const {
        char c;
        EXPECT_EQ(::read(read, &c, 1), 1);
    }
};

// At first the focus is on the TGet with no help id, so F1 asks for the dialog's id. After the
// focus moves to the TGet with id 42, F1 asks for 42. A key-down sent to the dialog itself asks
// for the dialog's id. Once the handler is removed, F1 reaches the control's bKeyDown as an
// ordinary key. The earlier presses never got there, which is why only one F1 is seen.
TEST(HelpKey, AsksForTheFocusedControlsHelpIdElseTheDialogsAndIsAPlainKeyWithoutAHandler) {
    rt::Value code = rt::Value::string("   ");
    rt::Value name = rt::Value::string("   ");
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Usuario");
    dialog->nHelpId = 999000007;
    auto plain = std::make_shared<TGet>();
    plain->New(10, 10, SetGetBlock(code), dialog.get(), 100, 21);
    auto own = std::make_shared<TGet>();
    own->New(40, 10, SetGetBlock(name), dialog.get(), 100, 21);
    own->nHelpId = 42;
    std::vector<unsigned> keysSeen;
    own->bKeyDown = [&](unsigned nKey, unsigned) {
        keysSeen.push_back(nKey);
        return true;
    };
    std::vector<int> asked;
    SetHelpHandler([&](int nHelpId) { asked.push_back(nHelpId); });
    ScopedHeadless headless(Script()
                                .Key(VK_F1)
                                .Run([&] { own->SetFocus(); })
                                .Key(VK_F1)
                                .Run([&] { dialog->SendMsg(WM_KEYDOWN, VK_F1); })  // a help button does this
                                .Run([&] { SetHelpHandler(nullptr); })
                                .Key(VK_F1)
                                .Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_EQ(asked, (std::vector<int>{999000007, 42, 999000007}));
    EXPECT_EQ(keysSeen, std::vector<unsigned>{VK_F1});  // without a handler F1 reaches the control
}

TEST(WatchedDescriptors, AreServedByTheModalLoopAsTheyBecomeReadable) {
    Pipe pipe;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Esperando al panel");
    int served = 0;
    // The watcher drains the byte, counts the call and ends the dialog, so the modal loop returns
    // IDOK after one readiness.
    WatchDescriptor(pipe.read, [&] {
        pipe.Drain();
        ++served;
        dialog->End(IDOK);
    });
    ScopedHeadless headless(Script().Run([&] { pipe.Send(); }));
    EXPECT_EQ(dialog->Activate(), IDOK);
    EXPECT_EQ(served, 1);
}

// The backend is replaced directly with no script. With a 60-second timer pending, a loop that
// slept until the timer would show time slept on the manual clock. The pipe is already readable,
// so none must pass.
TEST(WatchedDescriptors, WithoutAScriptTheLoopDoesNotSleepToTheNextTimerWhileOneIsReadable) {
    kxtest::ManualClock clock;
    Pipe pipe;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Esperando al panel");
    auto timer = TTimer::New(
        60000, [] {}, dialog.get());
    timer->Activate();
    WatchDescriptor(pipe.read, [&] {
        pipe.Drain();
        dialog->End(IDOK);
    });
    dialog->bStart = [&] { pipe.Send(); };
    auto previous = SetBackend(std::make_unique<headless::HeadlessBackend>());
    EXPECT_EQ(dialog->Activate(), IDOK);
    EXPECT_EQ(clock.slept().count(), 0);
    // The previous backend is put back and the timer ended so neither stays active for later
    // tests.
    SetBackend(std::move(previous));
    timer->End();
}

TEST(WatchedDescriptors, OneClosedWithoutBeingUnwatchedIsDropped) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[1]);
    ::close(fds[0]);
    // Both ends are closed before the watch, so the callback must never run. SysRefresh gives the
    // loop a pass in which it drops the descriptor.
    WatchDescriptor(fds[0], [] { ADD_FAILURE() << "a closed descriptor was served"; });
    SysRefresh();
    // Other descriptors (the link's listener, once a window exists) stay watched.
    auto watched = WatchedDescriptors();
    EXPECT_EQ(std::count(watched.begin(), watched.end(), fds[0]), 0);
}

}  // namespace
}  // namespace kx::kit
