#pragma once
// TTimer: a window timer on the process clock (kx::rt::clock()), so tests move time by hand. A due timer
// sends WM_TIMER to its window, whose handler runs the action; a timer without a window runs it directly.
// A timer does not fire again while its own action is still running.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/kit/actions.h"

namespace kx::kit {

class TWindow;

class TTimer : public std::enable_shared_from_this<TTimer> {
  public:
    static std::shared_ptr<TTimer> New(unsigned nInterval, Action bAction, TWindow* oWnd = nullptr);

    unsigned nInterval = 0;  // milliseconds
    Action bAction;
    TWindow* oWnd = nullptr;
    int nId = 0;
    bool lActive = false;

    void Activate();
    void DeActivate();
    void End() { DeActivate(); }

  private:
    friend void FireDueTimers();
    friend std::optional<std::uint32_t> NextTimerDelay();
    friend void RunTimer(int nTimerId);
    std::uint32_t nStart_ = 0;
    bool lRunning_ = false;
};

// Fires every timer whose interval has passed.
void FireDueTimers();
// Milliseconds until the next timer is due; nothing without active timers.
std::optional<std::uint32_t> NextTimerDelay();
// Runs the action of the active timer with this id (the kit's WM_TIMER handling).
void RunTimer(int nTimerId);

}  // namespace kx::kit
