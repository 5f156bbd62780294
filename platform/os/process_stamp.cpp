#include "platform/os/process_stamp.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kx::os {

ProcessStamp thisProcess() {
    // Asked again after a fork, which gives the child an id of its own.
    static ProcessStamp known{};
    if (known.pid != ::getpid()) known = {::getpid(), processStartTime(::getpid()).value_or(0)};
    return known;
}

std::optional<std::uint64_t> processStartTime(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name in parentheses may hold blanks and parentheses: the fields start after the last ')'.
    std::size_t end = line.rfind(')');
    if (end == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(end + 1));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X") return std::nullopt;
    // State is field 3; the start time is field 22.
    std::string skipped;
    for (int field = 4; field < 22; ++field)
        fields >> skipped;
    std::uint64_t start = 0;
    if (!(fields >> start)) return std::nullopt;
    return start;
}

bool isRunning(const ProcessStamp& process) {
    return processStartTime(process.pid) == process.startTime;
}

}  // namespace kx::os
