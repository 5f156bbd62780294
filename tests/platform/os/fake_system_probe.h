/*
 * Gives tests a system probe whose answers are public fields they can change, registered as the
 * active probe from construction until destruction. Each override returns its field as it stands.
 * The drive queries look the letter up in a map and answer NoRootFolder or an empty optional when
 * it is absent. Copying is deleted because a copy's destructor would reset the active probe to
 * null while the original is still alive.
 */
#pragma once
// A system probe answering from its fields, installed for its lifetime (see platform/os/system_probe.h).

#include <map>

#include "platform/os/system_probe.h"

namespace kxtest {

class FakeSystemProbe final : public kx::os::SystemProbe {
  public:
    FakeSystemProbe() { kx::os::setSystemProbe(this); }
    ~FakeSystemProbe() override { kx::os::setSystemProbe(nullptr); }
    FakeSystemProbe(const FakeSystemProbe&) = delete;
    FakeSystemProbe& operator=(const FakeSystemProbe&) = delete;

    std::string user = "usuario";
    std::string computer = "PUESTO1";
    std::string processor = "Test processor";
    int type = 586;
    // 512 shifted left by 20 is 512 MiB.
    std::uint64_t memory = std::uint64_t{512} << 20;
    kx::os::ScreenFacts screenFacts{1024, 768, 24};
    // Letters missing here have no root folder.
    std::map<char, kx::os::DriveType> driveTypes{{'C', kx::os::DriveType::Fixed}};
    // C: gets the pair 10 << 30 and 40 << 30, that is 10 GiB and 40 GiB, in DiskSpace's field
    // order.
    std::map<char, kx::os::DiskSpace> spaces{{'C', {std::uint64_t{10} << 30, std::uint64_t{40} << 30}}};
    std::vector<std::string> environmentStrings{"PATH=C:\\WINDOWS", "TEMP=C:\\TEMP"};
    std::string windows = "C:\\WINDOWS";
    kx::os::WindowsVersion version{5, 1, 2600, 2};

    std::string userName() override { return user; }
    std::string computerName() override { return computer; }
    std::string processorDescription() override { return processor; }
    int processorType() override { return type; }
    std::uint64_t physicalMemoryBytes() override { return memory; }
    kx::os::ScreenFacts screen() override { return screenFacts; }
    kx::os::DriveType driveType(char letter) override {
        auto found = driveTypes.find(letter);
        return found == driveTypes.end() ? kx::os::DriveType::NoRootFolder : found->second;
    }
    std::optional<kx::os::DiskSpace> diskSpace(char letter) override {
        auto found = spaces.find(letter);
        return found == spaces.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> environment() override { return environmentStrings; }
    std::string windowsFolder() override { return windows; }
    kx::os::WindowsVersion windowsVersion() override { return version; }
};

}  // namespace kxtest
