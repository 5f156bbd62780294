#pragma once
// Starting programs: by absolute path with an argument vector, never through a shell and never by a name
// searched in the current folder. Waits are bounded and run on the process's clock (platform/rt/clock.h).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/win_error.h"

namespace kx::os {

struct ProcessRequest {
    std::filesystem::path program{};       // absolute
    std::vector<std::string> arguments{};  // after the program's name, passed byte for byte
    std::filesystem::path folder{};        // the program's current folder; empty: ours
    bool wait = false;
    std::chrono::milliseconds timeout{std::chrono::minutes(10)};  // for a wait
    std::filesystem::path output{};  // its standard output goes to this file (made afresh); empty: ours
};

struct ProcessOutcome {
    // 2 program missing or not given by an absolute path, 3 folder missing, 5 not executable, 11 not a
    // program.
    WinError error = WinError::None;
    pid_t pid = -1;
    std::optional<int> exitCode{};  // when waited for and ended (128 + signal when killed)
    bool timedOut = false;          // waited for and still running at the time-out; it goes on running
};

ProcessOutcome runProgram(const ProcessRequest& request);

// Waits for a started program until it ends or the time-out passes.
ProcessOutcome waitForProgram(pid_t pid, std::chrono::milliseconds timeout);

// The absolute path of a program installed under one of the absolute folders of PATH, if any.
std::optional<std::filesystem::path> findInstalledProgram(std::string_view name);

}  // namespace kx::os
