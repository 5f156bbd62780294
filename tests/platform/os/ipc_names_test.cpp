#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/ipc_names.h"
#include "tests/support/private_ipc_folder.h"

namespace kx::os {
namespace {

// Two names whose hashes give the same number: the one registered first takes it, the other the next.
constexpr const char* kFirst = "KX_MSG_614";
constexpr const char* kSecond = "KX_MSG_1080";

TEST(IpcNames, ProcessesRegisteringCollidingNamesInOppositeOrdersAgree) {
    kxtest::PrivateIpcFolder ipc;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsigned numbers[2] = {registeredMessageNumber(kSecond), registeredMessageNumber(kFirst)};
        _exit(write(fds[1], numbers, sizeof numbers) == sizeof numbers ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    unsigned theirs[2] = {};
    ASSERT_EQ(read(fds[0], theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
    EXPECT_EQ(theirs[0], 0xD670u);  // the second name's hash, free when the other process asked first
    EXPECT_EQ(registeredMessageNumber(kFirst), theirs[1]);
    EXPECT_EQ(registeredMessageNumber(kSecond), theirs[0]);
    EXPECT_EQ(registeredMessageNumber("kx_msg_1080"), theirs[0]);
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace kx::os
