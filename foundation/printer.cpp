/*
 * Decides whether a default printer exists. The print spooler is asked first, and only then the
 * Device entry of a win.ini kept beside the registry file.
 */
#include "foundation/printer.h"

#include <string>

#include "platform/kit/print/spooler.h"
#include "platform/os/profile.h"
#include "platform/os/registry.h"

namespace kx::foundation {
namespace {

namespace fs = std::filesystem;

fs::path windowsProfile() {
    return os::registryFile().parent_path() / "win.ini";
}

}  // namespace

bool LISANYPRINTER() {
    if (print::DefaultDestination()) return true;
    std::string device = os::readProfileString(windowsProfile(), "Windows", "Device", "");
    // Only the text before the first comma counts, so ",winspool" gives an empty name and false.
    return !device.substr(0, device.find(',')).empty();
}

}  // namespace kx::foundation
