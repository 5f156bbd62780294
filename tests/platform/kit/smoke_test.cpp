/*
 * Checks that the kit library links and reports its name as "kx_kit".
 */
#include <gtest/gtest.h>

#include "platform/kit/library.h"

TEST(KitLibrary, Links) {
    EXPECT_EQ(kx::kit::libraryName(), "kx_kit");
}
