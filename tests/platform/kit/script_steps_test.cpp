// The mouse and modifier steps of a test script reach a control as a user's hand would: the messages in
// Windows order, at the point of the control the step names, with the modifiers the script holds.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/control.h"
#include "platform/kit/dialog.h"
#include "platform/kit/input.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// One mouse message as Probe logs it: the message, the flags taken from wParam, and a signed x and
// y. Two Seen values compare equal member by member.
struct Seen {
    unsigned nMsg;
    unsigned nFlags;
    int x;
    int y;
    bool operator==(const Seen&) const = default;
};

// A control that notes the mouse messages it receives, at their point in its client area.
class Probe : public TControl {
  public:
    std::vector<Seen> seen;
    // The range WM_MOUSEMOVE through WM_MBUTTONUP covers moves and left, right and middle button
    // messages. The int16 casts keep negative coordinates negative.
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override {
        if (nMsg >= WM_MOUSEMOVE && nMsg <= WM_MBUTTONUP)
            seen.push_back({nMsg, static_cast<unsigned>(nWParam), static_cast<std::int16_t>(LoWord(nLParam)),
                            static_cast<std::int16_t>(HiWord(nLParam))});
        // WM_MOUSEWHEEL lies outside that range, so it is logged only here. Its key flags come
        // from the low word, and its signed delta from the high word is stored as x. Returning 0
        // keeps it from reaching TControl.
        if (nMsg == WM_MOUSEWHEEL) {
            seen.push_back({nMsg, LoWord(nWParam), static_cast<std::int16_t>(HiWord(nWParam)), 0});
            return 0;
        }
        return TControl::HandleEvent(nMsg, nWParam, nLParam);
    }
};

struct MouseCase {
    const char* name;
    Script script;
    std::vector<Seen> expected;
};

TEST(ScriptSteps, MouseStepsReachTheControlAtTheirPointWithTheHeldModifiers) {
    // The probe is 80 by 30, so Click lands at its centre (40, 15). The drag ends at x 120, beyond
    // that width. Button-up flags are 0 because the button is no longer held.
    const std::vector<MouseCase> cases = {
        {"click at a point",
         Script().ClickAt(300, {5, 7}),
         {{WM_LBUTTONDOWN, MK_LBUTTON, 5, 7}, {WM_LBUTTONUP, 0, 5, 7}}},
        {"click in the centre",
         Script().Click(300),
         {{WM_LBUTTONDOWN, MK_LBUTTON, 40, 15}, {WM_LBUTTONUP, 0, 40, 15}}},
        {"double click",
         Script().DoubleClick(300, {1, 2}),
         {{WM_LBUTTONDOWN, MK_LBUTTON, 1, 2},
          {WM_LBUTTONUP, 0, 1, 2},
          {WM_LBUTTONDBLCLK, MK_LBUTTON, 1, 2},
          {WM_LBUTTONUP, 0, 1, 2}}},
        {"right click",
         Script().RightClick(300, {9, 3}),
         {{WM_RBUTTONDOWN, MK_RBUTTON, 9, 3}, {WM_RBUTTONUP, 0, 9, 3}}},
        // The capture keeps the drag in the control even where it ends outside it.
        {"drag out of the control",
         Script().Drag(300, {10, 10}, {120, 12}),
         {{WM_LBUTTONDOWN, MK_LBUTTON, 10, 10},
          {WM_MOUSEMOVE, MK_LBUTTON, 120, 12},
          {WM_LBUTTONUP, 0, 120, 12}}},
        {"hover", Script().Hover(300, {4, 4}), {{WM_MOUSEMOVE, 0, 4, 4}}},
        {"wheel towards the user",
         Script().Wheel(300, {4, 4}, -WHEEL_DELTA),
         {{WM_MOUSEWHEEL, 0, -WHEEL_DELTA, 0}}},
        {"control-click and shift-drag",
         Script()
             .Hold(VK_CONTROL)
             .ClickAt(300, {2, 2})
             .Release(VK_CONTROL)
             .Hold(VK_SHIFT)
             .Drag(300, {2, 2}, {3, 3}),
         {{WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 2, 2},
          {WM_LBUTTONUP, MK_CONTROL, 2, 2},
          {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 2, 2},
          {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 3, 3},
          {WM_LBUTTONUP, MK_SHIFT, 3, 3}}},
    };
    for (const MouseCase& c : cases) {
        auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Pruebas");
        auto probe = std::make_shared<Probe>();
        probe->nId = 300;
        // CreateIn gives the probe a width of 80 and a height of 30, which the centre point in the
        // cases relies on.
        probe->CreateIn(dialog.get(), 20, 30, 80, 30, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        Script script = c.script;
        // The final Run step ends the dialog, so Activate returns once the case's steps have
        // played.
        script.Run([&] { dialog->End(); });
        ScopedHeadless headless(std::move(script));
        dialog->Activate();
        // c.name labels which case failed.
        EXPECT_EQ(probe->seen, c.expected) << c.name;
    }
}

// IsKeyDown is sampled before Hold, between Hold and Release, and after Release. This shows that
// the script's held keys are what the program reads.
TEST(ScriptSteps, AHeldKeyIsSeenByTheProgramUntilItIsReleased) {
    std::vector<bool> shiftSeen;
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Pruebas");
    auto note = [&] { shiftSeen.push_back(IsKeyDown(VK_SHIFT)); };
    ScopedHeadless headless(
        Script().Run(note).Hold(VK_SHIFT).Run(note).Release(VK_SHIFT).Run(note).Run([&] { dialog->End(); }));
    dialog->Activate();
    EXPECT_EQ(shiftSeen, (std::vector<bool>{false, true, false}));
}

// ID 999 names no control of this dialog, so playing the step raises ScriptError out of Activate.
TEST(ScriptSteps, AMouseStepOnAControlTheDialogLacksFailsTheTest) {
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Pruebas");
    ScopedHeadless headless(Script().DoubleClick(999, {1, 1}));
    EXPECT_THROW(dialog->Activate(), headless::ScriptError);
}

}  // namespace
}  // namespace kx::kit
