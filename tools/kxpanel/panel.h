#pragma once
// The panel: publishes the management panel's window, logs every message that reaches it and answers the
// records as its script says. It never starts a program, opens an address, sends mail or writes anything
// but its log.

#include <string>

#include "tools/kxpanel/panel_script.h"

namespace kx::kxpanel {

struct PanelOptions {
    std::string cLogPath;  // empty: no log
    PanelScript oScript;
    bool lWindow = false;  // a real window when a display is present
};

// Runs until SIGTERM (or the script's "exit after"); the exit code.
int RunPanel(const PanelOptions& options);

}  // namespace kx::kxpanel
