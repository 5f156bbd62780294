/*
 * Checks that the app library links and reports its name "kx_app".
 */
#include <gtest/gtest.h>

#include "app/library.h"

TEST(AppLibrary, Links) {
    EXPECT_EQ(kx::app::libraryName(), "kx_app");
}
