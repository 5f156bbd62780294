/*
 * Starts programs with posix_spawn, either waiting for them or leaving them to run. runProgram
 * checks the request, builds an argument vector whose first entry is the program's path, and adds
 * file actions for the child's folder and standard output. The child gets this process's
 * environment. When the request asks for a wait, waitForProgram polls waitpid on the runtime clock
 * until the child ends, fails or times out. Each child that runs on unwaited sits in the shared
 * unwaited list, and the next runProgram call reaps it from there. findInstalledProgram searches
 * PATH on its own.
 */
#include "platform/os/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/rt/clock.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// Poll interval of waitForProgram; the ten-minute default time-out allows up to 600000 / 50 =
// 12000 polls.
constexpr std::chrono::milliseconds kPollStep{50};

// Programs started without a wait; reaped whenever another program starts, so none lingers as a zombie.
std::mutex unwaitedMutex;
std::vector<pid_t> unwaited;

// A waitpid result that is not zero means the pid was reaped, or it gives -1 because it can no
// longer be waited for, so either way it leaves the list; only children still running (result 0)
// stay.
void reapEndedPrograms() {
    std::lock_guard lock(unwaitedMutex);
    std::erase_if(unwaited, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Maps posix_spawn's error number; ENOEXEC and EAGAIN get codes of their own, and every other
// number goes through the general errno mapping.
WinError spawnError(int error) {
    if (error == ENOEXEC) return WinError::BadFormat;
    if (error == EAGAIN) return WinError::NotEnoughMemory;  // no process could be made
    return winErrorFromErrno(error);
}

// A normal end gives the exit code; a kill gives 128 plus the signal, so signal 9 gives 137; any
// other status, such as a stop, gives no code.
std::optional<int> exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

}  // namespace

ProcessOutcome runProgram(const ProcessRequest& request) {
    reapEndedPrograms();
    // posix_spawn does not search PATH, so only an absolute path is spawned, and no name is ever
    // looked up in the current folder.
    if (!request.program.is_absolute()) return {WinError::FileNotFound};
    if (!request.folder.empty() && !fs::is_directory(request.folder)) return {WinError::PathNotFound};

    // texts owns the strings that argv points into, so it must not change size or be touched until
    // the spawn has been made.
    std::vector<std::string> texts{request.program.native()};
    texts.insert(texts.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes folder after the spawn; the is_directory check above only catches a
    // missing folder early.
    if (!request.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.folder.c_str());
    // The child opens the file as its standard output, emptying an existing file and creating a
    // new one with mode 0600.
    if (!request.output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, request.output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProcessOutcome outcome;
    int failed =
        ::posix_spawn(&outcome.pid, request.program.c_str(), &actions, nullptr, argv.data(), environ);
    // The file actions are destroyed before the failure check, so neither path leaks them.
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn returns only the error; pid stays -1.
    if (failed != 0) return {spawnError(failed)};
    // A waited child goes into the unwaited list only if waitForProgram times out on it.
    if (request.wait) return waitForProgram(outcome.pid, request.timeout);
    std::lock_guard lock(unwaitedMutex);
    unwaited.push_back(outcome.pid);
    return outcome;
}

ProcessOutcome waitForProgram(pid_t pid, std::chrono::milliseconds timeout) {
    auto& clock = rt::clock();
    // tickCount is 32-bit unsigned, so the subtraction below still gives the elapsed ticks after
    // the counter wraps; the difference is read as milliseconds.
    std::uint32_t start = clock.tickCount();
    ProcessOutcome outcome{WinError::None, pid};
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            outcome.exitCode = exitCodeOf(status);
            return outcome;
        }
        // EINTR only retries the loop. Any other failure, such as a pid that is not our child,
        // ends the wait with the mapped error and no exit code.
        if (ended < 0 && errno != EINTR) {
            outcome.error = winErrorFromErrno(errno);
            return outcome;
        }
        // With a zero time-out the child is checked once and then reported as timed out if it
        // still runs.
        if (std::chrono::milliseconds(clock.tickCount() - start) >= timeout) {
            outcome.timedOut = true;
            std::lock_guard lock(unwaitedMutex);
            // The running child is handed to the reaping list, so a later runProgram collects it
            // once it ends.
            unwaited.push_back(pid);
            return outcome;
        }
        clock.sleep(kPollStep);
    }
}

std::optional<fs::path> findInstalledProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        auto end = folders.find(':');
        fs::path folder(folders.substr(0, end));
        // With no ':' left the rest of the list is consumed. For example "/usr/bin::bin" yields
        // "/usr/bin", "" and "bin", and the empty and relative entries are skipped below.
        folders.remove_prefix(end == std::string_view::npos ? folders.size() : end + 1);
        if (!folder.is_absolute()) continue;
        fs::path candidate = folder / name;
        // The first folder in PATH order whose entry is a regular file that this user may execute
        // wins.
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace kx::os
