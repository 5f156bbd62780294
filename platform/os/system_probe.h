#pragma once
// Facts about the machine, behind one interface so that tests can install a fake (see
// tests/platform/os/fake_system_probe.h). The Windows-only answers (Windows folder, version, processor type)
// are fixed values, listed in this folder's README.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kx::os {

struct ScreenFacts {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// Windows' drive-type codes.
enum class DriveType : int {
    Unknown = 0,
    NoRootFolder = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct DiskSpace {
    std::uint64_t freeBytes = 0;  // available to this user
    std::uint64_t totalBytes = 0;
};

struct WindowsVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int platformId = 0;  // 2: the NT family
};

class SystemProbe {
  public:
    virtual ~SystemProbe() = default;
    virtual std::string userName() = 0;
    virtual std::string computerName() = 0;
    virtual std::string processorDescription() = 0;
    // The processor type Windows reports (586 for the Pentium family).
    virtual int processorType() = 0;
    virtual std::uint64_t physicalMemoryBytes() = 0;
    virtual ScreenFacts screen() = 0;
    // The type of a drive letter's folder (see drives.h); NoRootFolder for an unmapped letter. Callers pass
    // letters in upper case.
    virtual DriveType driveType(char letter) = 0;
    virtual std::optional<DiskSpace> diskSpace(char letter) = 0;
    // The environment strings ("NAME=value") in order, as the program's text.
    virtual std::vector<std::string> environment() = 0;
    virtual std::string windowsFolder() = 0;
    virtual WindowsVersion windowsVersion() = 0;
};

// Answers from the Linux machine. The screen is a fixed 1024 x 768 in 24 bits until a window kit, which knows
// the display, overrides screen() in a class of its own.
class LinuxSystemProbe : public SystemProbe {
  public:
    std::string userName() override;
    std::string computerName() override;
    std::string processorDescription() override;
    int processorType() override;
    std::uint64_t physicalMemoryBytes() override;
    ScreenFacts screen() override;
    DriveType driveType(char letter) override;
    std::optional<DiskSpace> diskSpace(char letter) override;
    std::vector<std::string> environment() override;
    std::string windowsFolder() override;
    WindowsVersion windowsVersion() override;
};

// The probe in force: the Linux one unless another was installed.
SystemProbe& systemProbe();
// Installs a probe (not owned); nullptr puts the Linux one back.
void setSystemProbe(SystemProbe* replacement);

}  // namespace kx::os
