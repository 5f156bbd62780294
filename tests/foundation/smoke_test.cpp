/*
 * Checks that the foundation library links and reports its name.
 */
#include <gtest/gtest.h>

#include "foundation/library.h"

TEST(FoundationLibrary, Links) {
    EXPECT_EQ(kx::foundation::libraryName(), "kx_foundation");
}
