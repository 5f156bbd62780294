#include "foundation/printer.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/os/profile.h"
#include "platform/os/registry.h"
#include "platform/rt/strings.h"

namespace kx::foundation {
namespace {

namespace fs = std::filesystem;

bool namedInLpoptions(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = rt::ltrim(line);
        if (text.starts_with("Default ") && !rt::alltrim(text.substr(8)).empty()) return true;
    }
    return false;
}

bool spoolerHasDefault() {
    for (const char* variable : {"PRINTER", "LPDEST"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    const char* home = std::getenv("HOME");
    if (home && namedInLpoptions(fs::path(home) / ".cups" / "lpoptions")) return true;
    return namedInLpoptions("/etc/cups/lpoptions");
}

fs::path windowsProfile() {
    return os::registryFile().parent_path() / "win.ini";
}

}  // namespace

bool LISANYPRINTER() {
    if (spoolerHasDefault()) return true;
    std::string device = os::readProfileString(windowsProfile(), "Windows", "Device", "");
    return !device.substr(0, device.find(',')).empty();
}

}  // namespace kx::foundation
