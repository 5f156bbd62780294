#include "foundation/units.h"

#include <gtest/gtest.h>

namespace kf = kx::foundation;

TEST(Units, MillimetresToDeviceUnitsAndBack) {
    EXPECT_EQ(kf::MMPIX(1, 25.4), 96);
    EXPECT_EQ(kf::MMPIX(2, 25.4), 96);  // the y axis points up: still a positive row
    EXPECT_EQ(kf::MMPIX(1, 10, {600, 300}), 236);
    EXPECT_EQ(kf::MMPIX(2, 10, {600, 300}), 118);
    EXPECT_EQ(kf::PIXMM(1, 960), 254);  // 96 whole device units
    EXPECT_EQ(kf::PIXMM(2, 965), 254);  // 96.5 is taken as 96
    EXPECT_EQ(kf::MMPIX(3, 10), 0);
}
