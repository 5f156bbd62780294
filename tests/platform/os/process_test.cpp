/*
 * Tests runProgram, waitForProgram, findInstalledProgram and the startup queries by starting real
 * child processes in the fixture's root folder. Each request is an aggregate of program,
 * arguments, working folder, wait flag and time-out, and a refused start is checked through the
 * Windows error it reports. The time-out test kills and reaps its own child, so no process
 * outlives the test.
 */
#include "platform/os/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/os/startup.h"
#include "tests/platform/os/drive_fixture.h"
#include "tests/support/manual_clock.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public kxtest::DriveDTest {};

// A bare name like sh is not searched for and counts as missing. An executable bit on a file that
// is not a program gives BadFormat, a file with no executable bit gives AccessDenied, and a
// missing working folder gives PathNotFound.
TEST_F(ProcessTest, RefusedStartsAnswerWithWindowsCodes) {
    writeFile("data.txt", "not a program");
    fs::permissions(root / "data.txt", fs::perms::owner_exec, fs::perm_options::add);
    writeFile("plain.txt", "x");
    struct Case {
        ProcessRequest request;
        WinError error;
    } cases[] = {
        {{"sh", {"-c", "exit 0"}}, WinError::FileNotFound},
        {{root / "none"}, WinError::FileNotFound},
        {{root / "data.txt"}, WinError::BadFormat},
        {{root / "plain.txt"}, WinError::AccessDenied},
        {{"/bin/sh", {}, root / "none"}, WinError::PathNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runProgram(c.request).error, c.error) << c.request.program;
}

TEST_F(ProcessTest, WaitsForTheExitCodeInTheFolderGiven) {
    auto outcome = runProgram({"/bin/sh", {"-c", "pwd > where; exit 7"}, root.path(), true});
    EXPECT_EQ(outcome.error, WinError::None);
    EXPECT_EQ(outcome.exitCode, 7);
    EXPECT_EQ(readFile("where"), fs::canonical(root.path()).string() + "\n");
}

TEST_F(ProcessTest, ArgumentsReachTheProgramUntouched) {
    auto outcome = runProgram({"/bin/sh",
                               {"-c", "printf '%s|' \"$@\" > args", "sh", "a b", "$HOME", "*", "x;y"},
                               root.path(),
                               true});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(readFile("args"), "a b|$HOME|*|x;y|");
}

TEST_F(ProcessTest, AWaitEndsAtTheTimeOut) {
    ProcessOutcome outcome;
    {
        kxtest::ManualClock clock;
        // The child sleeps for 30 seconds but the wait gives up after 5, so exitCode stays empty
        // while pid still names the running child.
        outcome = runProgram({"/bin/sleep", {"30"}, {}, true, std::chrono::seconds(5)});
        EXPECT_TRUE(outcome.timedOut);
        EXPECT_FALSE(outcome.exitCode);
        EXPECT_GE(clock.slept(), std::chrono::seconds(5));
    }
    ASSERT_GT(outcome.pid, 0);
    ::kill(outcome.pid, SIGKILL);
    auto killed = waitForProgram(outcome.pid, std::chrono::seconds(60));
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL);
}

TEST_F(ProcessTest, InstalledProgramsComeOnlyFromAbsoluteFolders) {
    writeFile("tool", "#!/bin/sh\n");
    fs::permissions(root / "tool", fs::perms::owner_all);
    fs::current_path(root.path());
    // The current folder is root, so a "." entry could find tool too, and the two lookups show
    // that only the absolute entry counts. PATH is process-wide, so it is restored at the end.
    std::string previous = std::getenv("PATH");
    ::setenv("PATH", (".:" + root.path().string()).c_str(), 1);
    EXPECT_EQ(findInstalledProgram("tool"), root / "tool");
    ::setenv("PATH", ".", 1);
    EXPECT_FALSE(findInstalledProgram("tool"));
    ::setenv("PATH", previous.c_str(), 1);
}

TEST(Startup, ProgramFileAndHandleLimit) {
    EXPECT_EQ(programFile().filename(), "os_process_test");
    EXPECT_EQ(programFolder(), programFile().parent_path());
    EXPECT_TRUE(programFile().is_absolute());
    EXPECT_EQ(startFolder(), fs::current_path());
    // Only a limit of at least 1024 handles is required, the smaller of the request and that
    // floor.
    EXPECT_GE(raiseHandleLimit(2000), std::min<std::size_t>(2000, 1024));
}

}  // namespace
}  // namespace kx::os
