#include "foundation/system_helpers.h"

#include <cstdio>

#include "foundation/kernel32_calls.h"
#include "platform/os/system_probe.h"
#include "platform/rt/strings.h"

namespace kx::foundation {
namespace {

constexpr std::size_t kMaxEnvironment = 128;
// What the global heap would report as its largest free block: the same fixed figure as the free memory.
constexpr std::int64_t kFreeBlock = 1048576;
// The share of free system resources, in percent.
constexpr std::int64_t kFreeResources = 75;

std::optional<char> driveLetter(std::int64_t nDrive) {
    if (nDrive < 0 || nDrive > 25) return std::nullopt;
    return static_cast<char>('A' + nDrive);
}

std::string twoNumbers(int first, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", first, second);
    return text;
}

}  // namespace

VersionTexts versionTexts() {
    const os::WindowsVersion version = os::systemProbe().windowsVersion();
    return {twoNumbers(version.major & 0xFF, version.minor & 0xFF), twoNumbers(7, 0)};
}

std::int64_t WINDOWSFLAGS() {
    switch (os::systemProbe().processorType()) {
        case 386:
            return 3;
        case 486:
            return 4;
        case 586:
            return 5;
        default:
            return 65535;
    }
}

std::int64_t CPUTYPE() {
    return 5;
}

std::string DIRWINDOWS() {
    // The 145-byte buffer holds 144 characters and the terminator.
    return os::systemProbe().windowsFolder().substr(0, 144);
}

std::int64_t TIPODISCO(std::int64_t nDrive) {
    const std::optional<char> letter = driveLetter(nDrive);
    if (!letter) return 0;
    const os::DriveType type = os::systemProbe().driveType(*letter);
    // A letter with nothing behind it has no device to ask: it is not listed.
    return type == os::DriveType::NoRootFolder ? 0 : static_cast<std::int64_t>(type);
}

std::vector<std::uint64_t> BYTESDISCO(std::int64_t nDrive) {
    const std::optional<char> letter = driveLetter(nDrive);
    const std::optional<os::DiskSpace> space = letter ? os::systemProbe().diskSpace(*letter) : std::nullopt;
    if (!space) return {0, 0};
    return {space->freeBytes, space->totalBytes};
}

std::string disketteMediaText(std::int64_t nMediaType) {
    switch (nMediaType) {
        case 1:
            return "5 1/4\" 1,2 MBytes";
        case 2:
            return "3 1/2\" 1,44 MBytes";
        case 5:
            return "3 1/2\" 720 kBytes";
        case 6:
            return "5 1/4\" 360 kBytes";
        default:
            return "Desconocida";
    }
}

std::string TIPODISKETTE(std::int64_t) {
    // Linux gives no diskette geometry for a drive letter: the media is unknown.
    return disketteMediaText(0);
}

std::vector<std::string> GETDOSENV() {
    std::vector<std::string> strings = os::systemProbe().environment();
    if (strings.size() > kMaxEnvironment) strings.resize(kMaxEnvironment);
    return strings;
}

std::int64_t GETNTAREAS() {
    return 1;
}

std::int64_t GETFREERES(std::int64_t) {
    return kFreeResources;
}

std::int64_t GETFREEBLOCK() {
    return kFreeBlock;
}

bool LIS32BIT() {
    const os::WindowsVersion version = os::systemProbe().windowsVersion();
    return (version.major >= 3 && version.minor > 51) || version.platformId == 2;
}

std::optional<std::int64_t> GETDRVT32(std::string_view cRoot) {
    std::vector<os::NativeValue> arguments{std::string(cRoot)};
    return callKernel32("GetDriveTypeA", arguments);
}

bool ISCDR32(std::string_view cDrive) {
    return GETDRVT32(rt::alltrim(cDrive)) == 5;
}

bool LISCDROM(std::string_view cDrive) {
    return ISCDR32(cDrive);
}

}  // namespace kx::foundation
