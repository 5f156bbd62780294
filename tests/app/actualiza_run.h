#pragma once
// actualiza run as a user runs it, headless, in a process of its own: to completion, or started and then
// signalled or killed while it works.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kxtest {

struct ActualizaRun {
    int exitCode = -1;   // -1: ended by a signal
    std::string errors;  // standard error
};

class ActualizaProcess {
  public:
    // Starts actualiza with the arguments; its standard error goes to the file `errors`.
    ActualizaProcess(const std::filesystem::path& errors, std::vector<std::string> args);
    // Kills the process if it still runs.
    ~ActualizaProcess();
    ActualizaProcess(const ActualizaProcess&) = delete;
    ActualizaProcess& operator=(const ActualizaProcess&) = delete;

    // Waits until standard error holds the text; false when the process ended or the time ran out first.
    bool waitForErrors(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(30));
    void signal(int number);
    ActualizaRun wait();

  private:
    std::filesystem::path errors_;
    pid_t pid_ = -1;
};

// Runs actualiza to its end with its standard error in a file of the folder.
ActualizaRun runActualiza(const std::filesystem::path& folder, std::vector<std::string> args);

}  // namespace kxtest
