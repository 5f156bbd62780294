/*
 * Checks that SEGUNDOS waits its seconds in ticks on a manual clock, even across the 32-bit wrap,
 * and sleeps nothing for zero.
 */
#include <gtest/gtest.h>

#include "tables/waits.h"
#include "tests/support/manual_clock.h"

namespace {

TEST(Segundos, WaitsTheGivenSecondsOnTheClockAlsoAcrossTheTickWrap) {
    for (std::uint32_t start : {1000u, 0xFFFFFF00u}) {
        kxtest::ManualClock clock;
        clock.setTickCount(start);
        kx::tables::SEGUNDOS(1.5);
        // Starting at 0xFFFFFF00, 1500 ticks pass the wrap. Unsigned subtraction still gives 1500.
        EXPECT_EQ(std::uint32_t(clock.tickCount() - start), 1500u) << start;
    }
    kxtest::ManualClock clock;
    kx::tables::SEGUNDOS(0);
    EXPECT_EQ(clock.slept().count(), 0);
}

}  // namespace
