#pragma once
// The process's clock. Every wait, timer and time stamp reads it, so tests can replace it by a clock that
// they move by hand and lock waits or time-outs take no real time.

#include <chrono>
#include <cstdint>

namespace kx::rt {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32 like the Windows tick count.
    virtual std::uint32_t tickCount() = 0;
    // Wall-clock time, for today's date and the time of day.
    virtual std::chrono::system_clock::time_point now() = 0;
    // Waits; a test clock advances itself instead.
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

// The clock in force: the system's unless a test installed another.
Clock& clock();
// Installs a clock (not owned); nullptr puts the system clock back.
void setClock(Clock* replacement);

}  // namespace kx::rt
