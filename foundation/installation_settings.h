#pragma once
// The installation's settings file "kx.ini" in the data folder (CPATHSTART): what the program must not carry
// in its source, such as keys and moduli, each created on first use.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kx::foundation {

std::filesystem::path installationSettingsFile();
// The value of a setting; when missing, makeValue() gives it and it is stored for the next reader.
std::string installationSetting(std::string_view section, std::string_view key,
                                const std::function<std::string()>& makeValue);
// Stores a setting.
void setInstallationSetting(std::string_view section, std::string_view key, std::string_view value);

}  // namespace kx::foundation
