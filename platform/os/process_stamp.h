#pragma once
// A process as other processes recognise it: its id and its start time. An entry a process left behind is
// taken as its own only while a process with that id and that start time runs, so an id the system has given
// to a newer process does not keep the old entry alive.

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace kx::os {

struct ProcessStamp {
    pid_t pid = 0;
    std::uint64_t startTime = 0;  // clock ticks after boot, as /proc/<pid>/stat gives it
    bool operator==(const ProcessStamp&) const = default;
};

ProcessStamp thisProcess();
// The start time of a running process; nothing for one that ended (a zombie included).
std::optional<std::uint64_t> processStartTime(pid_t pid);
bool isRunning(const ProcessStamp& process);

}  // namespace kx::os
