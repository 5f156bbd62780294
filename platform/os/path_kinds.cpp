/*
 * Converts between the two path kinds. A Linux path becomes Windows form only when each component
 * survives a round trip through code page 1252; a Windows-form path becomes a Linux path through
 * resolvePath.
 */
#include "platform/os/path_kinds.h"

#include "platform/os/windows_path.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

bool codePageHolds(const std::string& utf8) {
    return rt::toUtf8(rt::toCp1252(utf8)) == utf8;
}

}  // namespace

Result<WindowsPath> toWindowsPath(const LinuxPath& path) {
    std::error_code ignored;
    // lexically_normal drops . and .. without touching the disk: /home/u/./a/../b becomes
    // /home/u/b.
    const std::filesystem::path absolute = std::filesystem::absolute(path.path(), ignored).lexically_normal();
    for (const auto& part : absolute) {
        if (!codePageHolds(part.native())) return WinError::InvalidName;
    }
    return WindowsPath(windowsPathFromLinux(absolute));
}

Result<LinuxPath> toLinuxPath(const WindowsPath& path) {
    auto resolved = resolvePath(path.text());
    if (!resolved) return resolved.error();
    return LinuxPath(*resolved);
}

std::variant<WindowsPath, std::string> pathArgument(std::string_view argument) {
    auto converted = toWindowsPath(LinuxPath(std::filesystem::path(argument)));
    if (converted) return *converted;
    return "the path " + std::string(argument) +
           " holds characters that the Windows code page 1252 cannot hold; give a path without them";
}

}  // namespace kx::os
