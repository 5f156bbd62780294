#include "foundation/windows_wrappers.h"

#include "platform/os/file_functions.h"
#include "platform/rt/strings.h"

namespace kx::foundation {
namespace {

constexpr std::size_t kPathBufferSize = 260;

}  // namespace

bool KXCOPYFILE(std::string_view cSource, std::string_view cTarget) {
    return os::copyFile(cSource, cTarget, false) == os::WinError::None;
}

std::string PATHCORTO(std::string_view cPath) {
    std::string shortPath = os::shortPath(cPath);
    // The answer and its terminating zero must fit the buffer, or the call fails.
    if (shortPath.size() >= kPathBufferSize) return "";
    return shortPath;
}

std::string GETPATHSHORT(std::string_view c) {
    return std::string(rt::alltrim(PATHCORTO(c)));
}

}  // namespace kx::foundation
