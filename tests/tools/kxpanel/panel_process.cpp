/*
 * Starts child programs with their standard output on a pipe, reads that output under a deadline
 * and waits for them to end within a time limit. PanelProcess keeps a started kxpanel and its pipe
 * until it is stopped or killed, and RunCommand runs a program to its end and collects what it
 * printed. spawnWithOutput makes the pipe and the process, readOutput reads the pipe, and waitFor
 * polls for the exit and kills the child once time runs out.
 */
#include "tests/tools/kxpanel/panel_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace kxtest {
namespace {

constexpr int kReadyTimeoutMs = 10000;

// The pipe's write end becomes the child's standard output and its read end is closed in the
// child; the parent closes its own write end, so a read sees the end of output once the child is
// gone. Returns -1 when the pipe or the spawn fails.
pid_t spawnWithOutput(const std::string& program, const std::vector<std::string>& arguments, int& output) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so program must be a path to the file.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    output = fds[0];
    return pid;
}

// Reads until the end of the output or the time-out; answers whether `until` was seen (when given).
bool readOutput(int fd, std::string& into, int timeoutMs, const std::string& until = "") {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // With no marker given, it reads on until the end of output or the time-out.
    while (until.empty() || into.find(until) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        // The time left is worked out again each round, so the whole call never waits longer than
        // timeoutMs.
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        ssize_t got = read(fd, buffer, sizeof buffer);
        // End of output, or a read error, counts as success only when no marker was awaited.
        if (got <= 0) return until.empty();
        into.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

int waitFor(pid_t pid, int timeoutMs) {
    // Checks every 10 ms; a child ended by a signal gives -1, as does the time-out, after which it
    // is killed and reaped.
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

PanelProcess::PanelProcess(const std::string& program, const std::vector<std::string>& arguments) {
    pid_ = spawnWithOutput(program, arguments, output_);
    std::string said;
    // Ready only when the process started and said "ready\n" within 10 seconds.
    ready_ = pid_ > 0 && readOutput(output_, said, kReadyTimeoutMs, "ready\n");
}

PanelProcess::~PanelProcess() {
    stop();
    if (output_ >= 0) close(output_);
}

void PanelProcess::pause() {
    ::kill(pid_, SIGSTOP);
}

void PanelProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int PanelProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    int code = waitFor(pid_, 5000);
    // Cleared so a second stop(), and the destructor, send no signals and return -1.
    pid_ = -1;
    return code;
}

CommandRun RunCommand(const std::string& program, const std::vector<std::string>& arguments) {
    CommandRun run;
    int output = -1;
    pid_t pid = spawnWithOutput(program, arguments, output);
    if (pid <= 0) return run;
    // The output is read to its end before waiting, so a child that fills the pipe is still
    // drained.
    readOutput(output, run.output, 20000);
    close(output);
    run.exitCode = waitFor(pid, 20000);
    return run;
}

}  // namespace kxtest
