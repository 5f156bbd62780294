#pragma once
#include "platform/rt/clock.h"

namespace kxtest {

// A clock that moves only when told to (or when the code under test sleeps), installed for the lifetime of
// the object.
class ManualClock final : public kx::rt::Clock {
  public:
    explicit ManualClock(std::chrono::system_clock::time_point start = defaultStart());
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::uint32_t tickCount() override { return ticks_; }
    std::chrono::system_clock::time_point now() override { return now_; }
    void sleep(std::chrono::milliseconds duration) override { advance(duration); }

    void advance(std::chrono::milliseconds duration);
    void setTickCount(std::uint32_t ticks) { ticks_ = ticks; }
    // Total time the code under test spent sleeping.
    std::chrono::milliseconds slept() const { return slept_; }

    // 2011-03-15 10:30:00 UTC: a fixed, ordinary working day.
    static std::chrono::system_clock::time_point defaultStart();

  private:
    std::chrono::system_clock::time_point now_;
    std::uint32_t ticks_ = 1000;
    std::chrono::milliseconds slept_{0};
};

}  // namespace kxtest
