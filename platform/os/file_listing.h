#pragma once
// Listing a folder with a DOS wildcard ("EMP\CNF*.*"), as the Windows file search does.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/win_error.h"

namespace kx::os {

struct FileEntry {
    std::string name;  // the program's text
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modified;
    bool folder = false;
};

// Whether `name` matches `pattern` without regard to case: "*" any run of characters, "?" any one; a pattern
// ending in ".*" also matches a name without extension ("CNF*.*" matches "CNF01"), and one ending in "."
// matches only names without extension ("*." matches "README", not "A.TXT").
bool matchesDosWildcard(std::string_view pattern, std::string_view name);

// The entries of a folder matching the pattern that ends a Windows-form path, files and folders alike ("."
// and
// ".." left out), ordered by name without regard to case. 3 when the folder is missing.
Result<std::vector<FileEntry>> listFiles(std::string_view windowsPattern);

}  // namespace kx::os
