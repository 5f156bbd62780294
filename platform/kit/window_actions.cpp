/*
 * Copies set actions onto a window and keeps one file-wide activation flag that each
 * ActivatingGuard raises, restoring on destruction the value it found, so nested guards keep it
 * raised until the outermost ends.
 */
#include "platform/kit/window_actions.h"

#include "platform/kit/window.h"

namespace kx::kit {
namespace {

bool activating = false;

}  // namespace

void TakeWindowActions(TWindow& window, const WindowActions& actions) {
    // An unset action leaves the window's own in place.
    if (actions.bLClicked) window.bLClicked = actions.bLClicked;
    if (actions.bRClicked) window.bRClicked = actions.bRClicked;
    if (actions.bPainted) window.bPainted = actions.bPainted;
    if (actions.bKeyDown) window.bKeyDown = actions.bKeyDown;
    if (actions.bValid) window.bValid = actions.bValid;
    if (actions.bLButtonUp) window.bLButtonUp = actions.bLButtonUp;
}

bool IsActivating() {
    return activating;
}

ActivatingGuard::ActivatingGuard() : previous_(activating) {
    activating = true;
}

ActivatingGuard::~ActivatingGuard() {
    activating = previous_;
}

}  // namespace kx::kit
