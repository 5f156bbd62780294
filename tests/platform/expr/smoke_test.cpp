/*
 * Checks that the expression library is linked in by calling its name function and comparing the
 * result.
 */
#include <gtest/gtest.h>

#include "platform/expr/library.h"

TEST(ExprLibrary, Links) {
    EXPECT_EQ(kx::expr::libraryName(), "kx_expr");
}
