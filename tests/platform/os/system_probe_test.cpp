/*
 * Tests the Linux system probe, which answers Windows-shaped questions about the user, machine,
 * memory, environment and drive letters. Also tested are the file-system table that sorts mounts
 * into drive types and the fake probe that takes over systemProbe() while it lives.
 */
#include "platform/os/system_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/mounts.h"
#include "tests/platform/os/drive_fixture.h"
#include "tests/platform/os/fake_system_probe.h"

namespace kx::os {
namespace {

class SystemProbeTest : public kxtest::DriveDTest {};

TEST_F(SystemProbeTest, LinuxAnswers) {
    LinuxSystemProbe probe;
    EXPECT_FALSE(probe.userName().empty());
    std::string computer = probe.computerName();
    // The computer name is kept to at most 15 characters with no domain part. Memory must exceed
    // 64 << 20 = 67,108,864 bytes.
    EXPECT_LE(computer.size(), 15u);
    EXPECT_EQ(computer.find('.'), std::string::npos);
    EXPECT_GT(probe.physicalMemoryBytes(), std::uint64_t{64} << 20);
    EXPECT_EQ(probe.processorType(), 586);
    EXPECT_EQ(probe.windowsFolder(), "C:\\WINDOWS");
    EXPECT_EQ(probe.windowsVersion().platformId, 2);

    ::setenv("KX_PROBE_TEST", "valor", 1);
    // The environment comes back as NAME=value strings and includes variables set while the
    // program runs.
    auto environment = probe.environment();
    EXPECT_NE(std::find(environment.begin(), environment.end(), "KX_PROBE_TEST=valor"), environment.end());
}

TEST_F(SystemProbeTest, DrivesAreTheMappedLetters) {
    LinuxSystemProbe probe;
    DriveType type = probe.driveType('D');
    EXPECT_TRUE(type == DriveType::Fixed || type == DriveType::RamDisk || type == DriveType::Remote)
        << static_cast<int>(type);
    // Drive letters are accepted in either case.
    auto space = probe.diskSpace('d');
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);

    EXPECT_EQ(probe.driveType('Q'), DriveType::NoRootFolder);
    EXPECT_FALSE(probe.diskSpace('Q'));
    // Mapping a letter to a missing folder still leaves it without a root, and mapping it to an
    // empty path removes the mapping again.
    setDriveRoot('Q', root / "none");
    EXPECT_EQ(probe.driveType('Q'), DriveType::NoRootFolder);
    setDriveRoot('Q', {});
}

TEST(DriveTypeOfMount, ByFileSystem) {
    struct Case {
        const char* fileSystem;
        DriveType type;
    } cases[] = {
        {"iso9660", DriveType::CdRom}, {"udf", DriveType::CdRom},         {"nfs4", DriveType::Remote},
        {"cifs", DriveType::Remote},   {"fuse.sshfs", DriveType::Remote}, {"tmpfs", DriveType::RamDisk},
        {"ext4", DriveType::Fixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driveTypeOfMount(c.fileSystem, "none"), c.type) << c.fileSystem;
}

TEST(FakeSystemProbe, IsInForceWhileItLives) {
    {
        kxtest::FakeSystemProbe fake;
        fake.user = "Supervisor";
        EXPECT_EQ(systemProbe().userName(), "Supervisor");
        EXPECT_EQ(systemProbe().driveType('A'), DriveType::NoRootFolder);
    }
    // Once the fake is destroyed, systemProbe() is the Linux probe again.
    EXPECT_NE(dynamic_cast<LinuxSystemProbe*>(&systemProbe()), nullptr);
}

}  // namespace
}  // namespace kx::os
