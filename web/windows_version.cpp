/*
 * Reduces the probed platform id and version numbers to one code from 0 to 7. Every Is and L
 * function here tests ranges of that code, and NWINVERSIONNONE always answers 0.
 */
#include "web/windows_version.h"

#include "platform/os/system_probe.h"

namespace kx::web {
namespace {

constexpr int kPlatformWin32s = 0;
constexpr int kPlatformWindows = 1;
constexpr int kPlatformNT = 2;

}  // namespace

int NWINVERSION() {
    os::WindowsVersion version = os::systemProbe().windowsVersion();
    if (version.platformId == kPlatformWin32s) return 0;
    // For this platform id only major 4 counts: minor 0, 10 and 90 give codes 1, 2 and 3, and any
    // other minor gives 0.
    if (version.platformId == kPlatformWindows && version.major == 4) {
        if (version.minor == 0) return 1;
        if (version.minor == 10) return 2;
        if (version.minor == 90) return 3;
        return 0;
    }
    if (version.platformId != kPlatformNT) return 0;
    if (version.major < 4) return 0;
    if (version.major == 4) return 4;
    if (version.major == 5 && version.minor == 0) return 5;
    if (version.major == 5 && version.minor == 1) return 6;
    // Any later version on the NT platform, such as major 5 with minor 2 or any major above 5,
    // falls through to 7, which IsWinXP counts together with 6.
    return 7;
}

int IsWin9x() {
    int code = NWINVERSION();
    return code >= 1 && code <= 3 ? 1 : 0;
}

int IsWinNT4() {
    return NWINVERSION() == 4 ? 1 : 0;
}

int IsWin2000() {
    return NWINVERSION() == 5 ? 1 : 0;
}

int IsWinXP() {
    int code = NWINVERSION();
    return code == 6 || code == 7 ? 1 : 0;
}

bool LWIN9X() {
    return IsWin9x() != 0;
}

bool LWINNT4() {
    return IsWinNT4() != 0;
}

bool LWIN2000() {
    return IsWin2000() != 0;
}

bool LWINXP() {
    return IsWinXP() != 0;
}

int NWINVERSIONNONE() {
    return 0;
}

}  // namespace kx::web
