#pragma once
// The Windows drive type of a Linux folder, from the file system mounted where the folder lies.

#include <filesystem>
#include <string_view>

#include "platform/os/system_probe.h"

namespace kx::os {

// NoRootFolder when the folder is missing; otherwise the type of the mount holding it.
DriveType driveTypeOfFolder(const std::filesystem::path& folder);

// The type of a mount by its file system type and source: optical file systems are CD-ROMs, network ones
// remote, memory ones RAM disks, a block device the kernel calls removable is removable, anything else fixed.
DriveType driveTypeOfMount(std::string_view fileSystem, std::string_view source);

}  // namespace kx::os
