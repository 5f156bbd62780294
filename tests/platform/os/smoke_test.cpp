/*
 * Checks that the os library links and reports its own name.
 */
#include <gtest/gtest.h>

#include "platform/os/library.h"

TEST(OsLibrary, Links) {
    EXPECT_EQ(kx::os::libraryName(), "kx_os");
}
