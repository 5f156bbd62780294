/*
 * Checks the support helpers themselves: the temporary root's cleanup, the manual clock's
 * replacement and wrap-around, and the Xvfb session.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/manual_clock.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/xvfb.h"

TEST(TempDataRoot, IsFreshAndRemovedWithItsContents) {
    std::filesystem::path kept;
    {
        kxtest::TempDataRoot root;
        kept = root.path();
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        std::filesystem::create_directories(root / "emp" / "sub");
        // Nested content shows that removal is recursive.
        std::ofstream(root / "emp" / "sub" / "a.dbf") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(ManualClock, ReplacesTheProcessClockAndAdvancesOnSleep) {
    {
        kxtest::ManualClock fake;
        auto& clock = kx::rt::clock();
        std::uint32_t before = clock.tickCount();
        clock.sleep(std::chrono::milliseconds(500));
        // Sleeping 500 ms moves the tick count by exactly 500 through advance.
        EXPECT_EQ(clock.tickCount() - before, 500u);
        EXPECT_EQ(fake.slept(), std::chrono::milliseconds(500));
        fake.setTickCount(0xFFFFFF00u);
        fake.advance(std::chrono::milliseconds(0x200));
        // 0xFFFFFF00 plus 0x200 is 0x100000100, and the 32-bit tick count keeps 0x100.
        EXPECT_EQ(clock.tickCount(), 0x100u);  // wraps like the Windows tick count
    }
    // After the fake is destroyed, the process clock still gives a time after the epoch.
    EXPECT_GT(kx::rt::clock().now().time_since_epoch().count(), 0);
}

TEST(XvfbSession, StartsADisplayForRealWindowTests) {
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    EXPECT_EQ(std::getenv("DISPLAY"), xvfb.display());
}
