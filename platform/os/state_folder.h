#pragma once
// The per-user state folder ($XDG_STATE_HOME/kx, else ~/.local/state/kx): files a program keeps for its user
// between runs (the error report when the program's folder is not writable, print files kept after a failed
// job).

#include <filesystem>
#include <optional>
#include <string_view>

namespace kx::os {

std::filesystem::path userStateFolder();

// A folder of that name inside the state folder, created with mode 0700 when missing; nothing when it cannot
// be made or is not the user's own private folder (another owner, or open to others).
std::optional<std::filesystem::path> privateStateFolder(std::string_view name);

}  // namespace kx::os
