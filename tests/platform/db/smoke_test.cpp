/*
 * Checks that the test binary links the db library by checking the name it reports.
 */
#include <gtest/gtest.h>

#include "platform/db/library.h"

TEST(DbLibrary, Links) {
    EXPECT_EQ(kx::db::libraryName(), "kx_db");
}
