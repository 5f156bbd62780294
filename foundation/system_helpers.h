#pragma once
// The system queries only the self-check uses. They answer from the OS layer's system probe; the answers that
// only Windows could give (version, processor level, diskette media, resources) are the probe's fixed values
// or fixed values of their own, listed in the README.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::foundation {

// The Windows version ("major.minor") and the system version ("7.0"), as the version query stores them.
struct VersionTexts {
    std::string cWindows;
    std::string cDos;
};
VersionTexts versionTexts();

// The processor level: 3, 4 or 5 for the 386, 486 and 586 types, 65535 for any other.
std::int64_t WINDOWSFLAGS();
std::int64_t CPUTYPE();
std::string DIRWINDOWS();
// The drive type of the letter "A" + nDrive (Windows' codes); 0 for a letter with no drive behind it.
std::int64_t TIPODISCO(std::int64_t nDrive);
// {free bytes, total bytes}; {0, 0} when the drive does not answer.
std::vector<std::uint64_t> BYTESDISCO(std::int64_t nDrive);
std::string TIPODISKETTE(std::int64_t nDrive);
// The text of a diskette media type; "Desconocida" for any type not listed.
std::string disketteMediaText(std::int64_t nMediaType);
// The environment strings in order, at most 128.
std::vector<std::string> GETDOSENV();
std::int64_t GETNTAREAS();
std::int64_t GETFREERES(std::int64_t nKind);
std::int64_t GETFREEBLOCK();
bool LIS32BIT();
// GetDriveTypeA called by name; nothing (after the alert) when the library cannot be loaded.
std::optional<std::int64_t> GETDRVT32(std::string_view cRoot);
bool ISCDR32(std::string_view cDrive);
bool LISCDROM(std::string_view cDrive);

}  // namespace kx::foundation
