#pragma once
// The registry's stand-in: one INI file per user, $XDG_CONFIG_HOME/kx/registry.ini (~/.config/kx/registry.ini
// when the variable is unset). A key path ("HKEY_LOCAL_MACHINE\Software\...\App Paths\prog.exe") is a
// section, a value name a key; the default value of a key is named "@". Values are texts.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/win_error.h"

namespace kx::os {

std::filesystem::path registryFile();

std::optional<std::string> readRegistryValue(std::string_view keyPath, std::string_view valueName);
// Creates the file and its folder (mode 0700) when missing.
WinError writeRegistryValue(std::string_view keyPath, std::string_view valueName, std::string_view value);
WinError deleteRegistryValue(std::string_view keyPath, std::string_view valueName);

}  // namespace kx::os
