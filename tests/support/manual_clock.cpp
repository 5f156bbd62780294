/*
 * Moves a process clock only through advance, which sleep also calls, and installs it for the
 * object's lifetime.
 */
#include "tests/support/manual_clock.h"

namespace kxtest {

ManualClock::ManualClock(std::chrono::system_clock::time_point start) : now_(start) {
    kx::rt::setClock(this);
}

ManualClock::~ManualClock() {
    kx::rt::setClock(nullptr);
}

void ManualClock::advance(std::chrono::milliseconds duration) {
    now_ += duration;
    // Ticks wrap modulo 2^32, and direct advance calls also count toward slept().
    ticks_ += static_cast<std::uint32_t>(duration.count());
    slept_ += duration;
}

std::chrono::system_clock::time_point ManualClock::defaultStart() {
    using namespace std::chrono;
    return sys_days{year{2011} / March / 15} + hours{10} + minutes{30};
}

}  // namespace kxtest
