/*
 * Runs CHECKINTEGRITYDATA over a folder holding a damaged table and an empty file, with scripted
 * answers to its warning dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "tables/integrity_check.h"
#include "tests/support/temp_data_root.h"

namespace kx::tables {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;

class IntegrityCheck : public ::testing::Test {
  protected:
    IntegrityCheck() {
        // A header claiming no records and 33 bytes, followed by stray bytes the repair cuts.
        std::string header(32, '\0');
        header[0] = 0x03;
        header[8] = 33;
        header[10] = 1;
        // A record length of 1 and a header length of 33 leave 38 bytes on disk. The repair cuts
        // the stray bytes and adds the end mark, 33 + 1 = 34.
        std::ofstream(root / "A.dbf", std::ios::binary) << header << '\r' << "stray";
        std::ofstream(root / "EMPTY.DBF", std::ios::binary);
    }
    std::uintmax_t size(const char* name) { return std::filesystem::file_size(root / name); }
    // The folder is passed padded with blanks and with a trailing slash, and it is still found.
    std::string folder() { return "  " + root.path().string() + "/ "; }
    kxtest::TempDataRoot root;
};

TEST_F(IntegrityCheck, RepairsEveryTableOnceTheWarningIsAccepted) {
    ScopedHeadless headless(Script().Click(400));
    EXPECT_TRUE(CHECKINTEGRITYDATA(folder()));
    EXPECT_EQ(size("A.dbf"), 34u);
    EXPECT_EQ(size("EMPTY.DBF"), 0u);
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20200");
}

TEST_F(IntegrityCheck, CancellingOrClosingTheWarningChangesNothing) {
    // One script step answers each of the two calls, so neither call repairs anything.
    ScopedHeadless headless(Script().Click(401).Close());
    EXPECT_FALSE(CHECKINTEGRITYDATA(folder()));
    EXPECT_FALSE(CHECKINTEGRITYDATA(folder()));
    EXPECT_EQ(size("A.dbf"), 38u);
}

TEST_F(IntegrityCheck, WithoutAskingItRepairsAtOnce) {
    EXPECT_TRUE(CHECKINTEGRITYDATA(root.path().string(), true));
    EXPECT_EQ(size("A.dbf"), 34u);
}

}  // namespace
}  // namespace kx::tables
