#include "platform/kit/backend/headless/script_driver.h"

#include <chrono>

#include "platform/kit/input.h"
#include "platform/kit/timer.h"
#include "platform/kit/window.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::kit::headless {
namespace {

bool ownedBy(TWindow& window, TWindow& owner) {
    for (TWindow* w = window.oWnd; w; w = w->oWnd)
        if (w->TopLevel() == &owner) return true;
    return false;
}

// The control in the waiting window, else in a pop-up that belongs to it (a combo box's list, a menu).
TWindow& controlOf(const Step& step, TWindow& modal) {
    TWindow* found = modal.ControlById(step.nId);
    for (TWindow* popup : TopLevelWindows()) {
        if (found) break;
        if (popup == &modal || !ownedBy(*popup, modal)) continue;
        found = popup->nId == step.nId ? popup : popup->ControlById(step.nId);
    }
    if (!found)
        throw ScriptError("dialog \"" + rt::toUtf8(modal.cCaption) + "\" has no control " +
                          std::to_string(step.nId));
    return *found;
}

// A point of the control (its centre when none is given) in the client area of the window that waits.
Point inWindow(TWindow& control, std::optional<Point> at) {
    Rect r = control.RectInTopLevel();
    Point p = at.value_or(Point{r.width() / 2, r.height() / 2});
    return {r.left + p.x, r.top + p.y};
}

void runMouse(const Step& step, TWindow& modal, unsigned flags) {
    TWindow& control = controlOf(step, modal);
    TWindow& window = *control.TopLevel();
    Point at = inWindow(control, step.at);
    auto press = [&](unsigned nDown, unsigned nUp, unsigned nButton) {
        MouseInput(window, nDown, at, flags | nButton);
        MouseInput(window, nUp, at, flags);
    };
    switch (step.eKind) {
        case Step::Kind::Click:
            press(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
            break;
        case Step::Kind::DoubleClick:
            press(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
            press(WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
            break;
        case Step::Kind::RightClick:
            press(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
            break;
        case Step::Kind::Drag: {
            Point to = inWindow(control, step.to);
            MouseInput(window, WM_LBUTTONDOWN, at, flags | MK_LBUTTON);
            MouseInput(window, WM_MOUSEMOVE, to, flags | MK_LBUTTON);
            MouseInput(window, WM_LBUTTONUP, to, flags);
            break;
        }
        case Step::Kind::Hover:
            MouseInput(window, WM_MOUSEMOVE, at, flags);
            break;
        case Step::Kind::Wheel:
            WheelInput(window, at, step.nDelta, flags);
            break;
        default:
            break;
    }
}

}  // namespace

void HeldKeys::Set(unsigned nVirtualKey, bool lDown) {
    if (lDown) {
        keys_.insert(nVirtualKey);
    } else {
        keys_.erase(nVirtualKey);
    }
}

unsigned HeldKeys::MouseFlags() const {
    return (IsDown(VK_SHIFT) ? MK_SHIFT : 0u) | (IsDown(VK_CONTROL) ? MK_CONTROL : 0u);
}

void RunStep(const Step& step, TWindow& modal, HeldKeys& keys) {
    if (!step.cExpectTitle.empty() && step.cExpectTitle != modal.cCaption)
        throw ScriptError("step \"" + step.Describe() + "\" expected the dialog \"" +
                          rt::toUtf8(step.cExpectTitle) + "\" but \"" + rt::toUtf8(modal.cCaption) +
                          "\" is waiting");
    switch (step.eKind) {
        case Step::Kind::Click:
        case Step::Kind::DoubleClick:
        case Step::Kind::RightClick:
        case Step::Kind::Drag:
        case Step::Kind::Hover:
        case Step::Kind::Wheel:
            runMouse(step, modal, keys.MouseFlags());
            break;
        case Step::Kind::Hold:
        case Step::Kind::Release:
            keys.Set(step.nKey, step.eKind == Step::Kind::Hold);
            break;
        case Step::Kind::Type: {
            controlOf(step, modal).SetFocus();
            for (unsigned char c : step.cText)
                KeyInput(modal, WM_CHAR, c);
            break;
        }
        case Step::Kind::Key:
            KeyInput(modal, WM_KEYDOWN, step.nKey, keys.MouseFlags());
            KeyInput(modal, WM_KEYUP, step.nKey, keys.MouseFlags());
            break;
        case Step::Kind::Close:
            CloseRequest(modal);
            break;
        case Step::Kind::FireTimer: {
            auto delay = NextTimerDelay();
            if (!delay) throw ScriptError("no timer to fire in \"" + rt::toUtf8(modal.cCaption) + "\"");
            rt::clock().sleep(std::chrono::milliseconds(*delay));
            break;
        }
        case Step::Kind::Advance:
            rt::clock().sleep(std::chrono::milliseconds(step.nMilliseconds));
            break;
        case Step::Kind::Run:
            step.bAction();
            break;
        case Step::Kind::Choose:
            throw ScriptError("step \"" + step.Describe() + "\" came while the dialog \"" +
                              rt::toUtf8(modal.cCaption) + "\" waits, and no common dialog is open");
    }
}

std::optional<Step> TakeChooserAnswer(Script& script, Chooser eChooser, const std::string& cDescribed,
                                      const std::string& cTitle) {
    if (script.Empty())
        throw ScriptExhausted(cDescribed + " waits for an answer and the test script has no more steps");
    Step step = script.Take();
    if (step.eKind != Step::Kind::Choose)
        throw ScriptError("step \"" + step.Describe() + "\" came while " + cDescribed +
                          " waits for an answer");
    if (!step.cExpectTitle.empty() && step.cExpectTitle != cTitle)
        throw ScriptError("step \"" + step.Describe() + "\" expected \"" + rt::toUtf8(step.cExpectTitle) +
                          "\" but " + cDescribed + " is open");
    if (step.lCancel) return std::nullopt;
    if (step.eChooser != eChooser)
        throw ScriptError("step \"" + step.Describe() + "\" answers another kind of dialog than " +
                          cDescribed);
    return step;
}

}  // namespace kx::kit::headless
