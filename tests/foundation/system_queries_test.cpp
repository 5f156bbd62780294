/*
 * Checks the foundation's system queries against a FakeSystemProbe whose fields each test sets
 * before calling them. The results follow whatever the probe holds at call time, so one test can
 * change a field between calls and see a different answer. Drive queries take a number counted
 * from 0 for A:, and byte counts are 64-bit. The last test calls the same functions by name after
 * registration.
 */
#include "foundation/system_helpers.h"

#include "foundation/registration.h"
#include "foundation_fixture.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "tests/platform/os/fake_system_probe.h"

namespace kf = kx::foundation;
using kx::os::DriveType;

// Each test gets its own probe, so settings made in one test do not reach another.
class SystemQueries : public kxtest::FoundationTest {
  protected:
    kxtest::FakeSystemProbe probe;
};

TEST_F(SystemQueries, ProcessorLevelFromTheProcessorType) {
    // Types 386, 486 and 586 give levels 3, 4 and 5; any other type, 686 and 0 included, gives
    // 65535.
    const std::pair<int, std::int64_t> cases[] = {{386, 3}, {486, 4}, {586, 5}, {686, 65535}, {0, 65535}};
    for (const auto& [type, level] : cases) {
        probe.type = type;
        EXPECT_EQ(kf::WINDOWSFLAGS(), level) << type;
    }
    // The loop leaves the probe's type at 0, yet CPUTYPE still answers 5, so it does not follow
    // that field.
    EXPECT_EQ(kf::CPUTYPE(), 5);
}

TEST_F(SystemQueries, VersionsAndThirtyTwoBits) {
    // The Windows text is major.minor, so 5 and 1 give "5.1"; the DOS text is "7.0" with this
    // version.
    probe.version = {5, 1, 2600, 2};
    EXPECT_EQ(kf::versionTexts().cWindows, "5.1");
    EXPECT_EQ(kf::versionTexts().cDos, "7.0");
    EXPECT_TRUE(kf::LIS32BIT());
    // Both of these have major 3 and differ only in the minor number, so the minor decides: 51 is
    // not 32-bit, 95 is.
    probe.version = {3, 51, 0, 1};
    EXPECT_FALSE(kf::LIS32BIT());
    probe.version = {3, 95, 0, 1};
    EXPECT_TRUE(kf::LIS32BIT());
    EXPECT_EQ(kf::DIRWINDOWS(), "C:\\WINDOWS");
}

TEST_F(SystemQueries, DrivesByNumberWithTheirSpace) {
    probe.driveTypes = {{'A', DriveType::Removable}, {'C', DriveType::Fixed}, {'E', DriveType::CdRom}};
    // C: gets two counts of 6 GiB and 8 GiB, both past 32 bits.
    probe.spaces = {{'C', {std::uint64_t{6} << 30, std::uint64_t{8} << 30}}};
    // With A: as 0, number 2 is C: and 4 is E:; removable, fixed and CD drives answer 2, 3 and 5.
    EXPECT_EQ(kf::TIPODISCO(0), 2);
    EXPECT_EQ(kf::TIPODISCO(2), 3);
    EXPECT_EQ(kf::TIPODISCO(3), 0);  // no drive behind D:
    EXPECT_EQ(kf::TIPODISCO(4), 5);
    // A number outside 0..25 answers 0, as does a letter with no type.
    EXPECT_EQ(kf::TIPODISCO(26), 0);
    EXPECT_EQ(kf::TIPODISCO(-1), 0);
    // Above 4 GB the byte counts do not wrap.
    EXPECT_EQ(kf::BYTESDISCO(2),
              (std::vector<std::uint64_t>{std::uint64_t{6} << 30, std::uint64_t{8} << 30}));
    // A drive with no space entry answers two zeros.
    EXPECT_EQ(kf::BYTESDISCO(0), (std::vector<std::uint64_t>{0, 0}));
    // Blanks around the drive letter are accepted.
    EXPECT_TRUE(kf::LISCDROM(" E: "));
    EXPECT_FALSE(kf::ISCDR32("C:"));
    // GETDRVT32 takes a root path and gives the same 3 as TIPODISCO(2) for C:.
    EXPECT_EQ(kf::GETDRVT32("C:\\"), 3);
}

TEST_F(SystemQueries, DisketteMediaTexts) {
    // Only types 1, 2, 5 and 6 have their own text; 3, 0 and any other type get the fallback text.
    const std::pair<int, const char*> cases[] = {{1, "5 1/4\" 1,2 MBytes"}, {2, "3 1/2\" 1,44 MBytes"},
                                                 {5, "3 1/2\" 720 kBytes"}, {6, "5 1/4\" 360 kBytes"},
                                                 {3, "Desconocida"},        {0, "Desconocida"}};
    for (const auto& [type, text] : cases)
        EXPECT_EQ(kf::disketteMediaText(type), text) << type;
    EXPECT_EQ(kf::TIPODISKETTE(0), "Desconocida");
}

TEST_F(SystemQueries, EnvironmentKeepsTheFirst128InOrder) {
    // Cleared first so that only the 200 generated entries are there.
    probe.environmentStrings.clear();
    for (int i = 0; i < 200; ++i)
        probe.environmentStrings.push_back("V" + std::to_string(i) + "=x");
    const std::vector<std::string> strings = kf::GETDOSENV();
    // Only the first 128 come back, in the probe's order.
    ASSERT_EQ(strings.size(), 128u);
    EXPECT_EQ(strings.front(), "V0=x");
    EXPECT_EQ(strings.back(), "V127=x");
}

TEST_F(SystemQueries, RegisteredByName) {
    // No probe field is changed here, so the expected values are the ones the fixture's probe
    // starts with.
    kf::registerFunctions();
    const kx::rt::Value bytes = kx::rt::callFunction("BYTESDISCO", {kx::rt::Value::integer(2)});
    ASSERT_TRUE(bytes.isArray());
    EXPECT_EQ(bytes.array().at(2).asInteger(), std::int64_t{40} << 30);
    EXPECT_EQ(kx::rt::callFunction("GETFREERES", {kx::rt::Value::integer(1)}).asInteger(), 75);
    EXPECT_EQ(kx::rt::callFunction("GETDOSENV", {}).array().size(), 2u);
}
