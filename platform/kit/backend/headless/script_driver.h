#pragma once
// Carries out a test script's steps as a user would: mouse and keys go through the kit's input entry points
// (input.h) into the window whose modal loop waits, timers fire on the clock, common dialogs take the
// script's answer as they open.

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/kit/backend/headless/script.h"

namespace kx::kit {
class TWindow;
}

namespace kx::kit::headless {

struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A step that cannot be carried out (no such control, another dialog than expected, no timer to fire).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keys a test holds down, as the program sees them (GetKeyState) and as mouse messages carry them.
class HeldKeys {
  public:
    void Set(unsigned nVirtualKey, bool lDown);
    bool IsDown(unsigned nVirtualKey) const { return keys_.contains(nVirtualKey); }
    // MK_SHIFT and MK_CONTROL for the modifiers held.
    unsigned MouseFlags() const;

  private:
    std::set<unsigned> keys_;
};

// One step in the window whose loop waits for it; a step that starts a loop of its own (a menu) may put
// its rest back in front of the script.
void RunStep(const Step& step, TWindow& modal, HeldKeys& keys, Script& script);

// The script's answer for a common dialog that opens (`cDescribed` names it in a failure); nothing when the
// step cancels it. Anything but an answer of its kind fails the test.
std::optional<Step> TakeChooserAnswer(Script& script, Chooser eChooser, const std::string& cDescribed,
                                      const std::string& cTitle);

}  // namespace kx::kit::headless
