#pragma once
// The dark and light looks of the host's main window and their module-wide state.

#include <optional>

#include "platform/rt/value.h"

namespace kx::ui {

// The dark look is on (set only by SetBlackLook).
bool LBLACKLOOK();
// The direct-mode flag, stored first when an argument is passed, even one given as nothing.
rt::Value LDIRECTMODE(std::optional<rt::Value> uNew = std::nullopt);
// Set by SetBlackLook only.
void setBlackLookFlag(bool lOn);
// Back to the start: light look, no direct mode.
void resetLookState();

}  // namespace kx::ui
