/*
 * Keeps registry values in the user's profile file, with the key path used as the section and the
 * value name as the key. An empty value name maps to "@". Writing first creates the file's folder.
 */
#include "platform/os/registry.h"

#include <cstdlib>

#include "platform/os/profile.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

std::string_view valueKey(std::string_view valueName) {
    return valueName.empty() ? std::string_view("@") : valueName;
}

}  // namespace

fs::path registryFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise $HOME/.config is used, or
    // /.config when HOME is unset.
    fs::path folder = config && *config == '/' ? fs::path(config) : fs::path(home ? home : "/") / ".config";
    return folder / "kx" / "registry.ini";
}

std::optional<std::string> readRegistryValue(std::string_view keyPath, std::string_view valueName) {
    return findProfileString(registryFile(), keyPath, valueKey(valueName));
}

WinError writeRegistryValue(std::string_view keyPath, std::string_view valueName, std::string_view value) {
    fs::path file = registryFile();
    std::error_code error;
    // create_directories reports true only when it made a folder, so an existing folder keeps its
    // mode; errors are left for the write to report.
    if (fs::create_directories(file.parent_path(), error))
        fs::permissions(file.parent_path(), fs::perms::owner_all, error);
    return writeProfileString(file, keyPath, valueKey(valueName), value);
}

WinError deleteRegistryValue(std::string_view keyPath, std::string_view valueName) {
    return deleteProfileKey(registryFile(), keyPath, valueKey(valueName));
}

}  // namespace kx::os
