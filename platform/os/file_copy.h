#pragma once
// The copy behind copyFile and the cross-file-system move, on resolved Linux paths.

#include <filesystem>

#include "platform/os/win_error.h"

namespace kx::os {

// Copies `source` over `target` through a temporary file renamed into place (see copyFile).
WinError copyFileResolved(const std::filesystem::path& source, const std::filesystem::path& target,
                          bool failIfExists);

}  // namespace kx::os
