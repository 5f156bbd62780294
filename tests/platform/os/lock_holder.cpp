/*
 * Starts the lock-holder program as a child process joined by two pipes, sends it one command line
 * at a time, and reads back one answer line for each. The destructor asks the child to exit and
 * then reaps it.
 */
#include "tests/platform/os/lock_holder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace kxtest {

LockHolder::LockHolder() {
    int input[2];
    int output[2];
    // O_CLOEXEC keeps these ends out of other spawned programs; the copies that dup2 places on
    // standard input and output lose that flag, so only those reach the holder.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes for the lock holder");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char program[] = KX_LOCK_HOLDER_PATH;
    char* arguments[] = {program, nullptr};
    int failed = posix_spawn(&pid_, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // Because the child's ends were closed just above, a read returns 0 once the holder exits
    // instead of blocking.
    toHolder_ = input[1];
    fromHolder_ = output[0];
    if (failed != 0) throw std::runtime_error("cannot start " KX_LOCK_HOLDER_PATH);
}

LockHolder::~LockHolder() {
    // Closing toHolder_ also ends the holder's input, so it stops even if this write fails.
    ssize_t ignored = ::write(toHolder_, "exit\n", 5);
    (void)ignored;
    ::close(toHolder_);
    ::close(fromHolder_);
    ::waitpid(pid_, nullptr, 0);
}

std::string LockHolder::send(const std::string& command) {
    std::string line = command + "\n";
    if (::write(toHolder_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ADD_FAILURE() << "cannot write to the lock holder";
        return "no answer";
    }
    for (;;) {
        // Any bytes after the first newline stay in pending_ and become the start of the next
        // answer.
        if (auto end = pending_.find('\n'); end != std::string::npos) {
            std::string answer = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return answer;
        }
        pollfd ready{fromHolder_, POLLIN, 0};
        char buffer[256];
        ssize_t got = 0;
        // Ten seconds without data, a read error or end of file all count as no answer.
        if (::poll(&ready, 1, 10000) != 1 || (got = ::read(fromHolder_, buffer, sizeof buffer)) <= 0) {
            ADD_FAILURE() << "the lock holder did not answer " << command;
            return "no answer";
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace kxtest
