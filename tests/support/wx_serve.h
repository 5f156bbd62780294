#pragma once

// The event loop served from inside a real-window test while simulated input reaches the window.

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

namespace kxtest {

// Serves the loop for a while: the display hands simulated input over with some delay.
inline void serveFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        wxYield();
        wxMilliSleep(5);
    }
}

// Serves the loop until `done` holds, and answers whether it did within `limit`: on a busy machine the
// display hands input over late, and the next step reads where the last one left the window.
inline bool serveUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        wxYield();
        wxMilliSleep(10);
    }
    return true;
}

}  // namespace kxtest
