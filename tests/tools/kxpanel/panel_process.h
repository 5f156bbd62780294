#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace kxtest {

// A kxpanel run by a test: started with the given arguments in this process's environment (KX_IPC_DIR
// included), and waited for until it has said "ready". Ended with SIGTERM when the object goes.
class PanelProcess {
  public:
    PanelProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~PanelProcess();
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool ready() const { return ready_; }
    void pause();  // SIGSTOP
    void kill();   // SIGKILL, and reaped
    // SIGTERM; its exit code once it has ended (-1 when it had to be killed).
    int stop();

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool ready_ = false;
};

struct CommandRun {
    int exitCode = -1;
    std::string output;  // standard output
};
// Runs a program with arguments to its end (at most 20 seconds).
CommandRun RunCommand(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace kxtest
