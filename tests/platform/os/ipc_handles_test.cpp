/*
 * Checks how a process claims a block of handle numbers through files named b<n> in the IPC
 * folder, each holding a pid followed by a second number. The first test plants a block for a live
 * process and one for a reaped process, and expects the second block to be taken over and the
 * reaped process's link socket removed. The second test expects a block to be released when its
 * process exits normally.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/os/ipc_folder.h"
#include "platform/os/ipc_handles.h"
#include "platform/os/ipc_link.h"
#include "tests/support/private_ipc_folder.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended and been reaped.
pid_t endedProcess() {
    // The child exits at once and the parent reaps it, so the returned pid names no running
    // process.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(IpcHandles, ABlockOfARunningProcessIsLeftAndOneOfAnEndedProcessTakenOver) {
    kxtest::PrivateIpcFolder ipc;
    ASSERT_NE(ipcFolder(), nullptr);
    // Both numbers lie in 1 to kHandleBlocks - 1, and second is the block after first, wrapping
    // back to 1; the expectations below require the claim to pass over first and settle on second.
    std::uint32_t first = 1 + static_cast<std::uint32_t>(getpid()) % (kHandleBlocks - 1);
    std::uint32_t second = 1 + first % (kHandleBlocks - 1);
    pid_t ended = endedProcess();
    // Pid 1 with its real start time stands for a process that is still running, so its block must
    // be left alone.
    std::ofstream(ipc.path() / ("b" + std::to_string(first))) << "1 " << *processStartTime(1) << "\n";
    std::ofstream(ipc.path() / ("b" + std::to_string(second))) << ended << " 12345\n";
    std::ofstream(linkSocketPath(ipc.path(), ended)) << "";

    EXPECT_EQ(handleBlockBase(), second << kHandleBlockShift);
    EXPECT_TRUE(isOwnHandle(handleBlockBase() + 4));
    EXPECT_FALSE(isOwnHandle(first << kHandleBlockShift));
    EXPECT_EQ(handleOwner(handleBlockBase() + 8), thisProcess());
    EXPECT_EQ(handleOwner(first << kHandleBlockShift)->pid, 1);
    EXPECT_FALSE(fs::exists(linkSocketPath(ipc.path(), ended)));
}

TEST(IpcHandles, TheBlockIsFreedAtExit) {
    kxtest::PrivateIpcFolder ipc;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        std::uint32_t base = handleBlockBase();
        if (write(fds[1], &base, sizeof base) != sizeof base) _exit(1);
        // std::exit, unlike _exit, runs the exit handlers, which the parent's checks expect to
        // free the block and delete its file.
        std::exit(0);
    }
    waitpid(child, nullptr, 0);
    std::uint32_t base = 0;
    ASSERT_EQ(read(fds[0], &base, sizeof base), static_cast<ssize_t>(sizeof base));
    EXPECT_EQ(handleOwner(base), std::nullopt);
    EXPECT_FALSE(fs::exists(ipc.path() / ("b" + std::to_string(base >> kHandleBlockShift))));
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace kx::os
