/*
 * Runs the program built at KX_KXINFORMA_PATH as a child process for tests. start forks, sends the
 * child's standard output into a pipe, execs the program with the given arguments and returns the
 * pid and the read end. InformaServer uses it for `serve`, reads lines until one says "ready
 * <port>", and on destruction terminates and reaps the child. askInforma uses it for `ask`, reads
 * all output to end of file and then collects the exit status.
 */
#include "tests/web/informa_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace kxtest {
namespace {

// Starts the program with its standard output on a pipe; the pid and the pipe's reading end.
std::pair<pid_t, int> start(const std::vector<std::string>& args, const std::string& password) {
    int pipes[2];
    // A failed pipe gives pid -1, which the destructor's pid check then skips.
    if (::pipe(pipes) != 0) return {-1, -1};
    pid_t pid = ::fork();
    // The child replaces itself through execv; if that fails it leaves with _exit(127), which
    // skips the flushing and exit handlers it inherited from the parent.
    if (pid == 0) {
        ::dup2(pipes[1], 1);
        ::close(pipes[0]);
        ::close(pipes[1]);
        // An empty password leaves the inherited environment as it is.
        if (!password.empty()) ::setenv("KXINFORMA_PASSWORD", password.c_str(), 1);
        std::vector<char*> argv;
        std::string program = KX_KXINFORMA_PATH;
        argv.push_back(program.data());
        // execv wants non-const char pointers, and args is const, so the strings are copied first.
        std::vector<std::string> copies = args;
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipes[1]);
    // The parent has closed its write end, so reads reach end of file once the child closes its
    // output.
    return {pid, pipes[0]};
}

}  // namespace

InformaServer::InformaServer(const std::filesystem::path& folder, const std::string& script)
    : folder_(folder) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "script.txt") << script;
    // The empty password passed here sets no KXINFORMA_PASSWORD for the server.
    auto [pid, output] = start({"serve", "--script", (folder_ / "script.txt").string(), "--tls-dir",
                                (folder_ / "tls").string(), "--log", logFile().string()},
                               "");
    pid_ = pid;
    std::FILE* lines = ::fdopen(output, "r");
    char line[512];
    // Other lines are skipped. If the output ends before a ready line, port_ stays 0 and the
    // failure below is reported.
    while (lines && std::fgets(line, sizeof line, lines)) {
        if (std::sscanf(line, "ready %d", &port_) == 1) break;
    }
    // Closing the stream also closes the pipe's read end; the server keeps running.
    if (lines) std::fclose(lines);
    if (port_ == 0) ADD_FAILURE() << "kxinforma serve did not start";
}

InformaServer::~InformaServer() {
    // There is nothing to stop when no child was started.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::vector<std::string> InformaServer::log() const {
    std::vector<std::string> lines;
    std::ifstream in(logFile());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

AskResult askInforma(const std::vector<std::string>& args, const std::string& password) {
    std::vector<std::string> all{"ask"};
    all.insert(all.end(), args.begin(), args.end());
    auto [pid, output] = start(all, password);
    AskResult result;
    char buffer[4096];
    // Reads until end of file, that is, until the child closes its standard output.
    for (ssize_t read; (read = ::read(output, buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(read));
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal reports -1, as does an unchanged default.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace kxtest
