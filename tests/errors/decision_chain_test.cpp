/*
 * Raises errors through the handler and checks which of three ends it picks: division by zero
 * answers 0, some open, create and append-lock failures become a network error that answers false,
 * and the rest write the report and show the crash dialog with exit code 1. Each table case first
 * sets NERRORCODE to 99 and sets the engine's last error, then compares the error's OS code and
 * NERRORCODE afterwards. The remaining tests check the report's text against the dialog's, erasing
 * of an old report, an error raised inside the dialog, and ERRORSYS installing the handler.
 */
#include <optional>

#include "platform/rt/text.h"

#include "tests/errors/handler_fixture.h"

namespace {

using namespace kx::rt::literals;

using kx::rt::Error;
using kx::rt::GenCode;

// Zero answers 0, NetworkError answers false with the network flag set, and Report writes the
// report and ends with exit code 1.
enum class Outcome { Zero, NetworkError, Report };

struct ChainCase {
    const char* name;
    GenCode genCode;
    int osCode;
    int engineError;
    Outcome outcome;
    std::optional<int> nErrorCode;  // NERRORCODE afterwards; 99 means untouched
    // The error's OS code after handling; an engine error can fill it, so OpenEngine5004 starts at
    // 0 and ends at 2, while ArgumentAfterEngine7004 ends at 4 yet is still reported.
    int osCodeAfter;
};

// Also the value each case starts NERRORCODE with, so an expected 99 means the handler did not
// touch it.
constexpr int kUntouched = 99;

// clang-format off
const ChainCase kCases[] = {
    {"DivisionByZero",           GenCode::ZeroDivisor, 0,  0,    Outcome::Zero,         kUntouched, 0},
    {"DivisionIgnoresEngine",    GenCode::ZeroDivisor, 0,  7008, Outcome::Zero,         kUntouched, 0},
    {"OpenMissingFile",          GenCode::Open,        2,  5004, Outcome::NetworkError, 2,          2},
    {"OpenMissingFolder",        GenCode::Open,        3,  6021, Outcome::NetworkError, 3,          3},
    {"OpenTooManyFiles",         GenCode::Open,        4,  7004, Outcome::NetworkError, 4,          4},
    {"OpenDenied",               GenCode::Open,        5,  7008, Outcome::NetworkError, 5,          5},
    {"OpenInUse",                GenCode::Open,        32, 6021, Outcome::NetworkError, 32,         32},
    {"OpenEngine7008",           GenCode::Open,        0,  7008, Outcome::NetworkError, 5,          5},
    {"OpenEngine7040",           GenCode::Open,        0,  7040, Outcome::NetworkError, 5,          5},
    {"OpenEngine5004",           GenCode::Open,        0,  5004, Outcome::NetworkError, 2,          2},
    {"OpenUnknownCause",         GenCode::Open,        6,  6021, Outcome::Report,       kUntouched, 6},
    {"OpenWithoutCause",         GenCode::Open,        0,  0,    Outcome::Report,       kUntouched, 0},
    {"CreateInUseIsReported",    GenCode::Create,      32, 6020, Outcome::Report,       kUntouched, 32},
    {"CreateDenied",             GenCode::Create,      5,  7008, Outcome::NetworkError, 5,          5},
    {"CreateEngine5004",         GenCode::Create,      0,  5004, Outcome::NetworkError, 2,          2},
    {"AppendLock",               GenCode::AppendLock,  0,  6040, Outcome::NetworkError, kUntouched, 0},
    {"ArgumentAfterEngine7004",  GenCode::Argument,    0,  7004, Outcome::Report,       kUntouched, 4},
    {"Corruption",               GenCode::Corruption,  0,  6032, Outcome::Report,       kUntouched, 0},
};
// clang-format on

class DecisionChain : public HandlerTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(DecisionChain, DecidesInOrder) {
    const ChainCase& c = GetParam();
    // Primed before raising so that a case the handler leaves alone still reads 99 afterwards.
    kx::foundation::NERRORCODE(kUntouched);
    // Set before the error is built and raised, because the expected mapping of the OS code
    // depends on it.
    kx::db::setLastError(c.engineError);
    Error error = kx::rt::standardError(c.genCode, 1000 + static_cast<int>(c.genCode), "OP");
    error.osCode = c.osCode;
    kx::rt::Value answer;
    int exitCode = runToEnd(error, &answer);

    // runToEnd changes the caller's error in place, since osCodeAfter can differ from the osCode
    // set above.
    EXPECT_EQ(error.osCode, c.osCodeAfter);
    EXPECT_EQ(kx::foundation::NERRORCODE(), c.nErrorCode);
    switch (c.outcome) {
        case Outcome::Zero:
            EXPECT_EQ(exitCode, -1);
            EXPECT_EQ(answer.asInteger(), 0);
            EXPECT_FALSE(kx::db::netErr());
            EXPECT_FALSE(std::filesystem::exists(reportFile()));
            break;
        case Outcome::NetworkError:
            EXPECT_EQ(exitCode, -1);
            EXPECT_TRUE(answer.isLogical() && !answer.asLogical());
            EXPECT_TRUE(kx::db::netErr());
            // The network path also marks the error as able to take its default.
            EXPECT_TRUE(error.canDefault);
            EXPECT_FALSE(std::filesystem::exists(reportFile()));
            EXPECT_TRUE(shown.empty());
            break;
        case Outcome::Report:
            EXPECT_EQ(exitCode, 1);
            EXPECT_EQ(kx::rt::errorLevel(), 1);
            EXPECT_FALSE(kx::db::netErr());
            ASSERT_EQ(shown.size(), 1u);
            // The dialog is given the path of the report just written.
            EXPECT_EQ(shown[0].report, reportFile());
            std::string report = readReport();
            ASSERT_FALSE(report.empty());
            EXPECT_EQ(report.back(), '\x1A');
            break;
    }
}

// Each instance is named after its case, so a failure names the row.
INSTANTIATE_TEST_SUITE_P(Errors, DecisionChain, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Engine error 7004 turns into DOS code 4: the report, written first, shows "Error BASE/1081" with
// no prefix, while the dialog's line carries "(Error DOS 4)".
TEST_F(HandlerTest, ReportDescribesErrorBeforeMappingAndDialogAfter) {
    kx::db::setLastError(7004);
    Error error = kx::rt::standardError(GenCode::Argument, 1081, "+");
    EXPECT_EQ(runToEnd(error), 1);
    EXPECT_NE(readReport().find(" Descripción del error: Error BASE/1081"_cp), std::string::npos);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].errorLine.rfind("(Error DOS 4) BASE/1081", 0), 0u);
}

TEST_F(HandlerTest, OldReportIsErasedBeforeTheNewOne) {
    { std::ofstream(reportFile()) << "old report"; }
    Error error = kx::rt::standardError(GenCode::Argument, 1081, "+");
    EXPECT_EQ(runToEnd(error), 1);
    EXPECT_EQ(readReport().find("old report"), std::string::npos);
}

// An error raised by the crash dialog itself still ends with exit code 1 and a finished report,
// and leaves the handler ready for later errors.
TEST_F(HandlerTest, ErrorInsideTheCrashDialogEndsWithExitCodeOne) {
    kx::errors::ERRORSYS();
    kx::errors::setCrashDialog(
        [](const Error&, const std::vector<std::string>&, const std::filesystem::path&) {
            kx::rt::raise(kx::rt::standardError(GenCode::Argument, 1082, "-"));
        });
    Error error = kx::rt::standardError(GenCode::Argument, 1081, "+");
    EXPECT_EQ(runToEnd(error), 1);
    EXPECT_EQ(readReport().back(), '\x1A');
    // The handler is free again afterwards: a division by zero still yields 0.
    EXPECT_EQ(kx::rt::raise(kx::rt::standardError(GenCode::ZeroDivisor, 1340, "/")).asInteger(), 0);
}

// After ERRORSYS a plain raise goes through the handler: division gives 0, and an open failing
// with OS code 2 answers false and sets NERRORCODE to 2.
TEST_F(HandlerTest, ErrorSysMakesTheHandlerTheErrorBlock) {
    kx::errors::ERRORSYS();
    EXPECT_EQ(kx::rt::raise(kx::rt::standardError(GenCode::ZeroDivisor, 1340, "/")).asInteger(), 0);
    Error open = kx::rt::standardError(GenCode::Open, 1021, "USE");
    open.osCode = 2;
    EXPECT_FALSE(kx::rt::raise(open).asLogical());
    EXPECT_EQ(kx::foundation::NERRORCODE(), 2);
    EXPECT_EQ(kx::rt::errorBlock() != nullptr, true);
}

}  // namespace
