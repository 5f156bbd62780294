/*
 * Checks that the tables library links and reports its name.
 */
#include <gtest/gtest.h>

#include "tables/library.h"

TEST(TablesLibrary, Links) {
    EXPECT_EQ(kx::tables::libraryName(), "kx_tables");
}
