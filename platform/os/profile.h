#pragma once
// INI profile files, read and written as Windows' private profile functions do: sections and keys found
// without regard to case, values with blanks around them removed (and one pair of enclosing quotes), bytes
// and backslashes kept as they are. A write changes only the line of its key (or adds one) and keeps every
// other line, comment and blank line; the file is replaced whole through a temporary file, so a crash leaves
// the old or the new file, never a mixture. Writers in several processes take turns (a lock on the file's
// first byte, waited for up to five seconds on the process's clock, then 32), so none loses another's change.
// New files get CR LF line ends; an existing file keeps its own.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/win_error.h"

namespace kx::os {

// The value of a key; nullopt when the file, the section or the key is missing.
std::optional<std::string> findProfileString(const std::filesystem::path& file, std::string_view section,
                                             std::string_view key);
// The value of a key, or `defaultValue` when missing.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue = {});
// The keys of a section, and the sections of a file, in file order.
std::vector<std::string> profileKeys(const std::filesystem::path& file, std::string_view section);
std::vector<std::string> profileSections(const std::filesystem::path& file);

// Writes "key=value": in place of the key's line when present, else after the section's last entry, else in a
// new section at the end of the file (created when missing).
WinError writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::string_view value);
// Removes a key's line, or a section with all its lines; nothing to remove is no error.
WinError deleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
WinError deleteProfileSection(const std::filesystem::path& file, std::string_view section);

}  // namespace kx::os
