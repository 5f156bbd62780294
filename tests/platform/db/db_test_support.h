#pragma once
// Helpers shared by the table engine's tests: files as bytes, the shared fixtures of other writers, the
// independent Python reader run as an oracle, and the programs of this build run as a user runs them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kxtest {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A table written by another program, from the shared fixtures folder; nothing when the folder is missing.
std::optional<std::filesystem::path> foreignFixture(const std::string& name);

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};
// Runs a program of this build with its arguments as given (no shell), as a user runs it from a terminal.
ProgramRun runProgram(const std::vector<std::string>& command);

// Runs a Python program with the system interpreter (which has the DBF readers) and returns what it printed;
// fails the test when the interpreter reports an error.
std::string runPython(const std::string& program);

}  // namespace kxtest

namespace kxtest {

// dbfread's reading of a table in the engine's canonical value form: one line per live record (" " + values),
// then one per deleted record ("*" + values), values as " NAME=value".
std::string dbfreadRows(const std::filesystem::path& table);

}  // namespace kxtest
