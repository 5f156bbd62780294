/*
 * Runs the actualiza program in a child process, headless through KX_HEADLESS, with its standard
 * error sent to a file, and reports its exit status and that file's text. The constructor forks
 * and execs the child. waitForErrors polls the file while the child lives. wait reaps the child
 * and sets pid_ to -1, so the destructor then neither kills nor reaps it again. runActualiza
 * starts a run and waits for its end.
 */
#include "tests/app/actualiza_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace kxtest {
namespace {

// Reads the whole file as text; a file not created yet gives an empty string.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ActualizaProcess::ActualizaProcess(const std::filesystem::path& errors, std::vector<std::string> args)
    : errors_(errors) {
    // The program path goes first because execv takes argv[0] from the same array.
    args.insert(args.begin(), KX_ACTUALIZA_PATH);
    // A former run's text must not be taken for this one's.
    std::filesystem::remove(errors);
    pid_ = ::fork();
    if (pid_ == 0) {
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::setenv("KX_HEADLESS", "1", 1);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // execv needs the argument array ended by a null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

ActualizaProcess::~ActualizaProcess() {
    // After wait(), or after a failed fork, pid_ is not positive, so nothing is killed or reaped
    // twice.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

bool ActualizaProcess::waitForErrors(std::string_view text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (contents(errors_).find(text) != std::string::npos) return true;
        siginfo_t ended{};
        // The text is checked before the exit, so output written just before the child ended still
        // counts. WNOWAIT leaves the child waitable, so wait() can still collect its status. A
        // nonzero si_pid means the child has already exited.
        if (::waitid(P_PID, id_t(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void ActualizaProcess::signal(int number) {
    ::kill(pid_, number);
}

ActualizaRun ActualizaProcess::wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(errors_)};
}

ActualizaRun runActualiza(const std::filesystem::path& folder, std::vector<std::string> args) {
    return ActualizaProcess(folder / "stderr.txt", std::move(args)).wait();
}

}  // namespace kxtest
