/*
 * Reads and writes named settings in an INI-style profile file in the start folder. When a setting
 * is missing on a read, the caller's generator makes the value, which is written back before it is
 * returned.
 */
#include "foundation/installation_settings.h"

#include "foundation/settings.h"
#include "platform/os/profile.h"
#include "platform/os/windows_path.h"

namespace kx::foundation {

std::filesystem::path installationSettingsFile() {
    std::string windowsPath = CPATHSTART() + "kx.ini";
    auto resolved = os::resolvePath(windowsPath);
    // When the Windows-style path cannot be resolved, a relative "kx.ini" in the current directory
    // is used instead.
    return resolved ? *resolved : std::filesystem::path("kx.ini");
}

std::string installationSetting(std::string_view section, std::string_view key,
                                const std::function<std::string()>& makeValue) {
    std::filesystem::path file = installationSettingsFile();
    if (auto value = os::findProfileString(file, section, key)) return *value;
    std::string made = makeValue();
    // Writing the made value before returning means the next reader finds it, so makeValue runs
    // only once per missing setting.
    os::writeProfileString(file, section, key, made);
    return made;
}

void setInstallationSetting(std::string_view section, std::string_view key, std::string_view value) {
    os::writeProfileString(installationSettingsFile(), section, key, value);
}

}  // namespace kx::foundation
