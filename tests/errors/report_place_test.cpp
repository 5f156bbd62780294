/*
 * Checks where the crash report ends up. If the program folder cannot be written, Error.log goes
 * to kx under XDG_STATE_HOME, which the fixture points into the temporary root and puts back
 * afterwards. If there is no crash dialog, the error line and the report path are printed to
 * standard error instead.
 */
#include <cstdlib>

#include "platform/rt/text.h"
#include "tests/errors/handler_fixture.h"

namespace {

using kx::rt::GenCode;

class ReportPlaceTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // The previous value is saved, or its absence noted, so TearDown can restore or unset it
        // before the base fixture cleans up.
        const char* previous = std::getenv("XDG_STATE_HOME");
        previousState = previous ? std::optional<std::string>(previous) : std::nullopt;
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    }
    void TearDown() override {
        if (previousState) {
            setenv("XDG_STATE_HOME", previousState->c_str(), 1);
        } else {
            unsetenv("XDG_STATE_HOME");
        }
        HandlerTest::TearDown();
    }
    std::optional<std::string> previousState;
};

TEST_F(ReportPlaceTest, GoesToTheUserStateFolderWhenTheProgramFolderIsNotWritable) {
    // Pointing the program folder at one that does not exist forces the fallback location.
    kx::errors::setReportProgramFolder(root / "missing");
    kx::rt::Error error = kx::rt::standardError(GenCode::Argument, 1081, "+");
    EXPECT_EQ(runToEnd(error), 1);
    std::filesystem::path expected = root / "state" / "kx" / "Error.log";
    EXPECT_TRUE(std::filesystem::exists(expected));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].report, expected);
}

TEST_F(ReportPlaceTest, WithoutADialogTheErrorLineAndThePathGoToStandardError) {
    kx::errors::setCrashDialog({});
    kx::rt::Error error = kx::rt::standardError(GenCode::Argument, 1081, "+");
    ::testing::internal::CaptureStderr();
    int exitCode = runToEnd(error);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    // Exactly two lines are expected: the error line, then the report's full path.
    EXPECT_EQ(printed, "Error BASE/1081 Argument error: +\n" + reportFile().string() + "\n");
}

}  // namespace
