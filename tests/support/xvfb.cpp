/*
 * Runs a private X server for real-window tests and points DISPLAY at it while the session lives.
 * The constructor forks the server with the write end of a pipe as its -displayfd and reads the
 * display number back one byte at a time. Every failure leaves pid_ at -1 with its cause in
 * reason_. The destructor stops the server and restores DISPLAY, or unsets it when none was set
 * before.
 */
#include "tests/support/xvfb.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kxtest {
namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kStartTimeoutMs = 10000;

}  // namespace

XvfbSession::XvfbSession() {
    if (access(kXvfb, X_OK) != 0) {
        reason_ = std::string(kXvfb) + " is not installed";
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        reason_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    pid_t pid = fork();
    if (pid < 0) {
        reason_ = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Only the child holds the write end from here on, so a child that fails to exec and exits
    // with 127 makes read() see end of file, and the number stays empty.
    close(fds[1]);
    // Xvfb writes its display number to the pipe once it accepts connections.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (poll(&wait, 1, kStartTimeoutMs) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        reason_ = "Xvfb did not start within 10 seconds";
        return;
    }
    pid_ = pid;
    display_ = ":" + number;
    if (const char* old = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = old;
    }
    setenv("DISPLAY", display_.c_str(), 1);
}

XvfbSession::~XvfbSession() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    if (hadDisplay_)
        setenv("DISPLAY", previousDisplay_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace kxtest
