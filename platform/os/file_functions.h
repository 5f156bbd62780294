#pragma once
// File and folder functions over Windows-form paths (see windows_path.h), answering with the Windows codes
// the callers test. Every function resolves its paths first, so an invalid or ambiguous path fails with the
// resolver's code.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/os/win_error.h"

namespace kx::os {

// Whether a file or folder exists at the path.
bool fileExists(std::string_view path);
// Size in bytes of a file.
Result<std::uint64_t> fileSize(std::string_view path);
// Time of a file's or folder's last write.
Result<std::chrono::system_clock::time_point> fileTime(std::string_view path);

// Erases a file: 2 when missing, 5 for a folder, 32 when an open holds it.
WinError deleteFile(std::string_view path);
// Renames a file or folder: 183 when `to` exists, 32 when an open holds the file. A new name that differs
// only in case renames the entry to that case, as on Windows. Across file systems a file is copied and then
// erased.
WinError moveFile(std::string_view from, std::string_view to);
// The same for Linux paths already resolved: for many files moved between two folders, where a Windows-form
// name for each would look through the growing target folder for a name differing in case.
WinError moveResolvedFile(const std::filesystem::path& source, const std::filesystem::path& target);
// Creates the last level of a folder path: 183 when it exists, 3 when its parent is missing.
WinError createFolder(std::string_view path);
// Removes an empty folder: 145 when it is not empty.
WinError removeFolder(std::string_view path);

// Copies a file. The copy is written to a temporary file beside the target, made durable and then renamed
// over the target, so the target is at every moment either the old file or the whole copy (a process killed
// while copying leaves a hidden ".~kx" temporary file at most). A replaced target keeps its owner and
// permissions, a new one gets the source's permissions less the umask; the copy keeps the source's time of
// last write, as Windows keeps it. 80 when the target exists and `failIfExists`; 32 when the
// source is held exclusively or the target is held at all; 5 when the target is a folder.
WinError copyFile(std::string_view source, std::string_view target, bool failIfExists);

// The process's current folder in Windows form ("C:\home\user").
std::string currentDirectory();
WinError setCurrentDirectory(std::string_view path);

// The short form of a path: the path itself when it exists (Linux names have no short form), otherwise "".
std::string shortPath(std::string_view path);

}  // namespace kx::os
