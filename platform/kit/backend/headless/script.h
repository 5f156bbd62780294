#pragma once
// The input a test gives the headless back end: one step is taken each time a modal loop waits (or, for
// steps marked DuringWork, each time pending messages are processed). Steps may name the dialog they expect
// by its title; a different dialog fails the test. The common dialogs take their answers from the script as
// they open.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/backend.h"

namespace kx::kit::headless {

// The common dialogs a step can answer.
enum class Chooser { Any, File, Folder, Colour, Font };

struct Step {
    enum class Kind {
        Click,
        DoubleClick,
        RightClick,
        Drag,
        Hover,
        Wheel,
        Hold,
        Release,
        Type,
        Key,
        Close,
        FireTimer,
        Advance,
        Run,
        Choose,
        Menu
    } eKind = Kind::Run;
    int nId = 0;
    std::optional<Point> at;  // mouse steps: in the control's client area; empty: its centre
    Point to;                 // Drag: where the button is let go, in the same coordinates
    int nDelta = 0;           // Wheel: in units of WHEEL_DELTA per notch, positive away from the user
    std::string cText;        // CP1252 for Type; the path chosen for Choose
    unsigned nKey = 0;
    std::uint32_t nMilliseconds = 0;
    std::function<void()> bAction;
    Chooser eChooser = Chooser::Any;  // Choose: the dialog it answers; Any with lCancel cancels any
    bool lCancel = false;
    Colour nColour = 0;
    FontChoice oFont;
    std::vector<std::string> aCaptions;  // Menu: the items' captions (CP1252, "&" may be left out)
    std::string cExpectTitle;            // empty: any dialog
    bool lDuringWork = false;
    std::string Describe() const;
};

class Script {
  public:
    // Clicks the control with this id (mouse down and up at its centre).
    Script& Click(int nId);
    // The mouse at a point of the control (client coordinates): a left click, a double click (down, up,
    // double-click, up), a right click, a drag with the left button from one point to another, a move
    // without buttons, a turn of the wheel (`nDelta` as WM_MOUSEWHEEL gives it; it goes to the focus).
    Script& ClickAt(int nId, Point at);
    Script& DoubleClick(int nId, Point at);
    Script& RightClick(int nId, Point at);
    Script& Drag(int nId, Point from, Point to);
    Script& Hover(int nId, Point at);
    Script& Wheel(int nId, Point at, int nDelta);
    // Holds a modifier key (VK_SHIFT, VK_CONTROL, VK_MENU) down until it is released: later mouse steps
    // carry MK_SHIFT or MK_CONTROL, key steps are pressed with it, and the program sees it held.
    Script& Hold(unsigned nKey);
    Script& Release(unsigned nKey);
    // Gives the control the focus and types the text (CP1252) into it.
    Script& Type(int nId, const std::string& cText);
    // Presses a virtual key (VK_ESCAPE, VK_RETURN, ...) in the focused control.
    Script& Key(unsigned nKey);
    // The close box.
    Script& Close();
    // Moves the clock to the next timer so that it fires.
    Script& FireTimer();
    // Moves the clock.
    Script& Advance(std::uint32_t nMilliseconds);
    // Answer the next common dialog (common_dialogs.h), which must be of that kind: a path (CP1252, Windows
    // form), a colour, a font. A dialog that is open when the next step is something else fails the test.
    Script& ChooseFile(const std::string& cPath);
    Script& ChooseFolder(const std::string& cPath);
    Script& ChooseColour(Colour nColour);
    Script& ChooseFont(const FontChoice& font);
    // Cancels the next common dialog, whatever its kind.
    Script& CancelChooser();
    // Chooses a menu item by its captions, outermost first: from the menu bar of the window that waits, or
    // in the menu being tracked (a pop-up the program opened). The pop-ups open on the way as they would
    // for a user; naming a sub-menu last leaves it open, a greyed item is only lit.
    Script& Menu(std::vector<std::string> aCaptions);
    // Runs code (inspect, change a flag) when the loop waits.
    Script& Run(std::function<void()> bAction);
    // The last step must happen in the dialog (or common dialog) with this title.
    Script& In(const std::string& cTitle);
    // The last step is taken by "process pending messages" during work instead of by a waiting loop.
    Script& DuringWork();

    bool Empty() const { return steps_.empty(); }
    std::size_t Size() const { return steps_.size(); }
    bool NextIsDuringWork() const { return !steps_.empty() && steps_.front().lDuringWork; }
    Step Take();
    // Puts a step back in front (the rest of a step that waits for a loop it starts).
    void PushFront(Step step) { steps_.push_front(std::move(step)); }

  private:
    Script& add(Step step);
    std::deque<Step> steps_;
};

}  // namespace kx::kit::headless
