#pragma once
// The panel's loop: it serves the kit (messages from other processes, timers, input) until asked to stop,
// waiting in between for input, a watched descriptor or the next timer. SIGTERM and SIGINT ask it to stop.

#include <functional>

#include "platform/kit/window.h"

namespace kx::kxpanel {

// Takes SIGTERM and SIGINT as requests to stop, whichever thread receives them.
void CatchTermination();
bool TerminationRequested();
// Blocks, serving nothing, until termination is requested (a hung panel).
void WaitForTermination();

// Serves until `stop` answers true, termination is requested or `window` has closed; `lDisplay` when the
// display back end runs (it waits for input as well).
void ServeUntil(kit::TWindow& window, const std::function<bool()>& stop, bool lDisplay);

}  // namespace kx::kxpanel
