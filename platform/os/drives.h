#pragma once
// Drive letters and the Linux folders they stand for. "C:" is "/" until the installation configures
// otherwise.

#include <filesystem>
#include <map>
#include <optional>

namespace kx::os {

// Maps a drive letter (either case) to a Linux folder; an empty folder removes the letter.
void setDriveRoot(char letter, const std::filesystem::path& root);
// The folder of a letter, if the letter is mapped.
std::optional<std::filesystem::path> driveRoot(char letter);
// Every mapped letter (upper case) with its folder.
std::map<char, std::filesystem::path> driveRoots();
// The letter whose folder holds `path` (the longest such folder), if any.
std::optional<char> driveHolding(const std::filesystem::path& path);

}  // namespace kx::os
