/*
 * Backs clock() with a clock built on the steady and system clocks by default; setClock swaps in
 * another Clock by pointer, without owning it, and nullptr restores the default.
 */
#include "platform/rt/clock.h"

#include <thread>

namespace kx::rt {
namespace {

class SystemClock final : public Clock {
  public:
    // The cast to 32 bits keeps only the low bits, so the count wraps as the header describes.
    std::uint32_t tickCount() override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    std::chrono::system_clock::time_point now() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& clock() {
    return *current;
}

void setClock(Clock* replacement) {
    current = replacement ? replacement : &systemClock;
}

}  // namespace kx::rt
