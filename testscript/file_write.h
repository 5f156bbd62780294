#pragma once
// The recorder's files (scripts, the report, items files) are written whole over the old ones; a failure is
// told to the user with the path and the system's code.

#include <filesystem>
#include <string_view>

namespace kx::testscript {

// False when the file could not be written; the user has been told.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
// The same for a Windows-form path.
bool WriteWindowsFile(std::string_view windowsPath, std::string_view bytes);

}  // namespace kx::testscript
