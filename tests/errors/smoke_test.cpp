/*
 * Checks that the errors library links and reports its name.
 */
#include <gtest/gtest.h>

#include "errors/library.h"

TEST(ErrorsLibrary, Links) {
    EXPECT_EQ(kx::errors::libraryName(), "kx_errors");
}
