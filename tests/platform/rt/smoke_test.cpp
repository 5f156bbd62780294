/*
 * Checks that the run-time library links and that its clock reports a time after the epoch.
 */
#include <gtest/gtest.h>

#include "platform/rt/clock.h"

TEST(RtLibrary, Links) {
    EXPECT_GT(kx::rt::clock().now().time_since_epoch().count(), 0);
}
