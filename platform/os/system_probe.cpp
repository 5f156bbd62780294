/*
 * Answers machine queries through a global probe pointer, which starts at a static
 * LinuxSystemProbe and is changed by setSystemProbe. The Linux answers come from the password
 * database, the host name, /proc/cpuinfo, sysconf, statvfs on a drive letter's root folder and the
 * environment. The screen size, Windows folder, version and processor type are fixed values.
 */
#include "platform/os/system_probe.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>

#include "platform/os/drives.h"
#include "platform/os/file_name_text.h"
#include "platform/os/mounts.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

// NetBIOS names, as Windows gives the computer name, hold at most 15 characters.
constexpr std::size_t kComputerNameLength = 15;

LinuxSystemProbe linuxProbe;
SystemProbe* current = &linuxProbe;

}  // namespace

std::string LinuxSystemProbe::userName() {
    // A password entry whose strings need more than 16384 bytes makes getpwuid_r fail, and the
    // name comes back empty.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return textFromUtf8(found->pw_name);
    return {};
}

std::string LinuxSystemProbe::computerName() {
    char name[256] = {};
    // Passing one byte less than the buffer keeps its last byte zero, so a cut-off name still ends
    // in NUL.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    std::string host = textFromUtf8(name);
    // The name is cut at the first dot, then at 15 characters: "build-server-number-7.example.org"
    // becomes "BUILD-SERVER-NU". A name without a dot is only capped at 15.
    host = host.substr(0, std::min(host.find('.'), kComputerNameLength));
    return rt::upper(host);
}

std::string LinuxSystemProbe::processorDescription() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        // Only the first "model name" line is used; a line without a colon ends the search with an
        // empty answer.
        if (!line.starts_with("model name")) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        auto start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : textFromUtf8(line.substr(start));
    }
    return {};
}

int LinuxSystemProbe::processorType() {
    return 586;
}

std::uint64_t LinuxSystemProbe::physicalMemoryBytes() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // The product is taken in 64 bits; a sysconf failure (-1) gives 0.
    return pages > 0 && pageSize > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
               : 0;
}

ScreenFacts LinuxSystemProbe::screen() {
    return {1024, 768, 24};
}

DriveType LinuxSystemProbe::driveType(char letter) {
    auto root = driveRoot(letter);
    if (!root) return DriveType::NoRootFolder;
    return driveTypeOfFolder(*root);
}

std::optional<DiskSpace> LinuxSystemProbe::diskSpace(char letter) {
    auto root = driveRoot(letter);
    struct statvfs facts {};
    if (!root || ::statvfs(root->c_str(), &facts) != 0) return std::nullopt;
    // Free space uses f_bavail, the blocks open to unprivileged users, and both counts are
    // multiplied by the fragment size.
    return DiskSpace{static_cast<std::uint64_t>(facts.f_bavail) * facts.f_frsize,
                     static_cast<std::uint64_t>(facts.f_blocks) * facts.f_frsize};
}

std::vector<std::string> LinuxSystemProbe::environment() {
    std::vector<std::string> strings;
    // Entries keep environ's order and are converted to the program's text.
    for (char** entry = environ; entry && *entry; ++entry)
        strings.push_back(textFromUtf8(*entry));
    return strings;
}

std::string LinuxSystemProbe::windowsFolder() {
    return "C:\\WINDOWS";
}

WindowsVersion LinuxSystemProbe::windowsVersion() {
    return {5, 1, 2600, 2};
}

SystemProbe& systemProbe() {
    return *current;
}

void setSystemProbe(SystemProbe* replacement) {
    // nullptr restores the Linux probe; a replacement is not owned and must outlive its use.
    current = replacement ? replacement : &linuxProbe;
}

}  // namespace kx::os
