#pragma once
// Where "Error.log" lives and how it is written: the program's folder when it is writable, else the per-user
// state folder ($XDG_STATE_HOME/kx, else ~/.local/state/kx). The crash dialog and the mail use the same path.

#include <filesystem>
#include <optional>
#include <string_view>

namespace kx::errors {

inline constexpr std::string_view kReportName = "Error.log";

// The report's path.
std::filesystem::path reportPath();
// Tests put the program's folder elsewhere; nothing restores the real one.
void setReportProgramFolder(std::optional<std::filesystem::path> folder);

// Erases the old report, then writes the text followed by 0x1A. False when the file could not be written
// (the old report is gone all the same).
bool writeReport(std::string_view text);

}  // namespace kx::errors
