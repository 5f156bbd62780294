/*
 * Turns script steps into kit input for the window whose modal loop waits. RunStep first checks
 * the expected title, then dispatches on the step's kind. Mouse steps find the control in the
 * waiting window or in a pop-up it owns, and send messages at a point relative to that control's
 * top-level window. Key and mouse steps carry the held modifiers from HeldKeys. Menu steps either
 * open the menu bar and push the remaining captions back onto the script, or pick items in the
 * menu already being tracked. Timer steps move the clock, and TakeChooserAnswer serves common
 * dialogs, which accept only Choose steps.
 */
#include "platform/kit/backend/headless/script_driver.h"

#include <chrono>

#include "platform/kit/input.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_popup.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/timer.h"
#include "platform/kit/window.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"

namespace kx::kit::headless {
namespace {

bool ownedBy(TWindow& window, TWindow& owner) {
    // The walk starts at the window's owner, so a window never counts as owned by itself; it
    // counts as owned when any owner up the chain has `owner` as its top-level window.
    for (TWindow* w = window.oWnd; w; w = w->oWnd)
        if (w->TopLevel() == &owner) return true;
    return false;
}

// The control in the waiting window, else in a pop-up that belongs to it (a combo box's list, a menu).
TWindow& controlOf(const Step& step, TWindow& modal) {
    // The waiting window is searched first. Pop-ups are tried only if the control is not found
    // there, and the first pop-up that is, or contains, a window with that id wins, in
    // TopLevelWindows order.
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
    // For example, a control at (10, 20) that is 80 by 30, with no point given, gets (10 + 40, 20
    // + 15) = (50, 35).
    Rect r = control.RectInTopLevel();
    Point p = at.value_or(Point{r.width() / 2, r.height() / 2});
    return {r.left + p.x, r.top + p.y};
}

void runMouse(const Step& step, TWindow& modal, unsigned flags) {
    TWindow& control = controlOf(step, modal);
    TWindow& window = *control.TopLevel();
    Point at = inWindow(control, step.at);
    // The down message carries the button flag and the up message only the modifiers, since the
    // button is no longer held after release.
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
            // The second press replaces the second down with WM_LBUTTONDBLCLK, giving down, up,
            // double-click, up.
            press(WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON);
            break;
        case Step::Kind::RightClick:
            press(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
            break;
        case Step::Kind::Drag: {
            // The end point is relative to the same control, so it also goes through inWindow. A
            // single move with the button held sits between press and release.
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
        // RunStep calls this only for mouse kinds, so the other kinds never reach here.
        default:
            break;
    }
}

int itemByCaption(const TMenu& menu, const std::string& cCaption) {
    for (std::size_t i = 0; i < menu.aItems.size(); ++i) {
        const TMenuItem& item = *menu.aItems[i];
        // Matches either the item's text or its cPrompt, exactly. The first matching non-separator
        // item wins, so with duplicate captions the earlier item is chosen.
        if (!item.lSeparator && (item.GetText() == cCaption || item.cPrompt == cCaption))
            return static_cast<int>(i);
    }
    return -1;
}

std::string captionsOf(const TMenu& menu) {
    std::string out;
    for (const auto& item : menu.aItems)
        if (!item->lSeparator) out += (out.empty() ? "\"" : ", \"") + rt::toUtf8(item->GetText()) + "\"";
    return out;
}

int findItem(const TMenu& menu, const std::string& cCaption, const Step& step) {
    int found = itemByCaption(menu, cCaption);
    if (found < 0)
        throw ScriptError("step \"" + step.Describe() + "\": no item \"" + rt::toUtf8(cCaption) +
                          "\" in the menu, which has " + captionsOf(menu));
    return found;
}

void runMenu(const Step& step, TWindow& modal, Script& script) {
    // An empty caption list does nothing.
    if (step.aCaptions.empty()) return;
    MenuTracker* tracker = MenuTracker::Active();
    if (!tracker) {
        // With no menu being tracked, only a menu bar of the waiting window's top-level window can
        // be used; a pop-up menu attached there does not count.
        TWindow* top = modal.TopLevel();
        if (!top->oMenu || top->oMenu->lPopup)
            throw ScriptError("step \"" + step.Describe() + "\": \"" + rt::toUtf8(top->cCaption) +
                              "\" has no menu bar and no menu is open");
        int entry = findItem(*top->oMenu, step.aCaptions.front(), step);
        // Only the first caption is chosen here. The title was already checked by RunStep, so the
        // rest goes back to the front without it, and the menu's own loop takes it when that loop
        // waits.
        if (step.aCaptions.size() > 1) {
            // The rest is taken by the loop the open menu runs.
            Step rest = step;
            rest.aCaptions.erase(rest.aCaptions.begin());
            rest.cExpectTitle.clear();
            script.PushFront(std::move(rest));
        }
        MenuTracker::TrackBar(*top, entry, true);
        return;
    }
    for (const std::string& caption : step.aCaptions) {
        // Each caption picks from the deepest open pop-up, or from the bar when none is open. Once
        // a pick ends tracking, any remaining captions are ignored.
        if (tracker->lEnded()) break;
        auto popups = tracker->Popups();
        const TMenu& menu = popups.empty() ? *tracker->Bar() : *popups.back()->oPopupMenu;
        tracker->Pick(findItem(menu, caption, step));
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
    // Only Shift and Control become mouse flags; a held Alt is not carried by mouse messages.
    return (IsDown(VK_SHIFT) ? MK_SHIFT : 0u) | (IsDown(VK_CONTROL) ? MK_CONTROL : 0u);
}

void RunStep(const Step& step, TWindow& modal, HeldKeys& keys, Script& script) {
    // The expected title must equal the waiting window's caption exactly; an empty expectation
    // accepts any window.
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
            // The focus is set first so that the characters reach this control. Each byte is read
            // as unsigned char, so CP1252 bytes above 127 are passed as positive values.
            controlOf(step, modal).SetFocus();
            for (unsigned char c : step.cText)
                KeyInput(modal, WM_CHAR, c);
            break;
        }
        case Step::Kind::Key: {
            // With Alt held the keys are system keys, as Windows sends them.
            bool alt = keys.IsDown(VK_MENU) && step.nKey != VK_MENU;
            KeyInput(modal, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, step.nKey, keys.MouseFlags());
            KeyInput(modal, alt ? WM_SYSKEYUP : WM_KEYUP, step.nKey, keys.MouseFlags());
            break;
        }
        case Step::Kind::Menu:
            runMenu(step, modal, script);
            break;
        case Step::Kind::Close:
            CloseRequest(modal);
            break;
        case Step::Kind::FireTimer: {
            // Advancing the clock by exactly the delay to the next timer makes that timer due.
            // With no timer pending, the step fails instead of leaving the loop waiting.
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
            // Choose steps are taken only by TakeChooserAnswer as a common dialog opens, so one
            // that reaches a waiting loop fails.
            throw ScriptError("step \"" + step.Describe() + "\" came while the dialog \"" +
                              rt::toUtf8(modal.cCaption) + "\" waits, and no common dialog is open");
    }
}

std::optional<Step> TakeChooserAnswer(Script& script, Chooser eChooser, const std::string& cDescribed,
                                      const std::string& cTitle) {
    // Running out of steps throws ScriptExhausted rather than ScriptError, which tells an
    // exhausted script apart from a wrong step.
    if (script.Empty())
        throw ScriptExhausted(cDescribed + " waits for an answer and the test script has no more steps");
    Step step = script.Take();
    if (step.eKind != Step::Kind::Choose)
        throw ScriptError("step \"" + step.Describe() + "\" came while " + cDescribed +
                          " waits for an answer");
    // The title is checked before cancelling, so a CancelChooser step followed by In still fails
    // on the wrong dialog.
    if (!step.cExpectTitle.empty() && step.cExpectTitle != cTitle)
        throw ScriptError("step \"" + step.Describe() + "\" expected \"" + rt::toUtf8(step.cExpectTitle) +
                          "\" but " + cDescribed + " is open");
    // Cancel is tested before the kind, so a cancel step ends any chooser. Every other Choose step
    // must name exactly the kind that opened.
    if (step.lCancel) return std::nullopt;
    if (step.eChooser != eChooser)
        throw ScriptError("step \"" + step.Describe() + "\" answers another kind of dialog than " +
                          cDescribed);
    // The whole step is returned; its answer is in cText, nColour or oFont, depending on the kind.
    return step;
}

}  // namespace kx::kit::headless
