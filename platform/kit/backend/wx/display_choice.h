#pragma once
// Which back end a program runs on, decided once at start.

namespace kx::kit::wx {

// Installs the wx back end when a display is present (DISPLAY set and wx starts on it) and the environment
// does not say KX_HEADLESS=1; otherwise the headless back end, which answers dialogs by itself. Answers
// whether wx was installed.
bool InstallDisplayBackend();

}  // namespace kx::kit::wx
