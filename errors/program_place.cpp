/*
 * Gives the program's folder in Windows form, and shortens only the folder part of a Windows path.
 */
#include "errors/program_place.h"

#include "platform/os/file_functions.h"
#include "platform/os/startup.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::errors {

std::string GETSECUREPATH() {
    std::string folder = rt::upper(os::windowsPathFromLinux(os::programFolder()));
    // An empty folder also gets the separator and so comes back as a lone backslash.
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

std::string LFN2SFNEX(std::string_view cPath) {
    if (cPath.empty()) return {};
    std::size_t lastSeparator = cPath.rfind('\\');
    if (lastSeparator == std::string_view::npos) return std::string(cPath);
    // The folder keeps its trailing backslash, so the file name joins directly.
    std::string folder = os::shortPath(cPath.substr(0, lastSeparator + 1));
    return folder + std::string(cPath.substr(lastSeparator + 1));
}

}  // namespace kx::errors
