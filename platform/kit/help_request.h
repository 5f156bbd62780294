#pragma once
// F1 asks for help: the help id of the window that has the key, else of the nearest window above it that
// has one (in a menu: the lit item's, else its window's), goes to the handler that the help subsystem
// installs (0 when none has an id). Without a handler F1 is an ordinary key.

#include <functional>

namespace kx::kit {

class TWindow;

using HelpHandler = std::function<void(int nHelpId)>;

// Installs the handler (nullptr removes it) and answers the one it replaces.
HelpHandler SetHelpHandler(HelpHandler handler);
// The help id that F1 on this window asks for.
int HelpIdOf(const TWindow& window);
// Passes a help id to the handler: false when none is installed.
bool RequestHelp(int nHelpId);

}  // namespace kx::kit
