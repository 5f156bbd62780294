/*
 * Tests the INI-style profile reader and writer, and the per-user registry built on them, against
 * a CRLF file written into the fixture's root before each test. Reads match sections and keys
 * without regard to case. Writes rewrite the file while keeping comments, blank lines and other
 * keys in place. A byte lock held by a writer in another process makes writes wait and then fail.
 * The registry test points XDG_CONFIG_HOME at the root, so the registry file lands there.
 */
#include "platform/os/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/registry.h"
#include "tests/platform/os/drive_fixture.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/manual_clock.h"

namespace kx::os {
namespace {

class ProfileTest : public kxtest::DriveDTest {
  protected:
    void SetUp() override {
        // The sample holds a comment, a padded key and value, a quoted value with inner blanks, a
        // comment that looks like a key and a second section, so each read rule has a line to
        // exercise.
        writeFile("InitPrn.KX",
                  "; printer settings\r\n"
                  "[Impresora]\r\n"
                  "Nombre = HP LaserJet \r\n"
                  "Ruta=C:\\KX\\Informes\\\r\n"
                  "; comment=not a key\r\n"
                  "Titulo=\"  con blancos  \"\r\n"
                  "\r\n"
                  "[Otros]\r\n"
                  "x=1\r\n");
    }
    std::filesystem::path file = root / "InitPrn.KX";
};

TEST_F(ProfileTest, ReadsKeysWithoutRegardToCase) {
    // Section names are trimmed and matched without case. Values lose surrounding blanks and
    // quotes but keep the blanks inside the quotes. Lines starting with a semicolon are not keys,
    // and a key is only found within its own section.
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // nullptr: missing
    } cases[] = {
        {"Impresora", "Nombre", "HP LaserJet"},
        {"IMPRESORA", "ruta", "C:\\KX\\Informes\\"},
        {" impresora ", "TITULO", "  con blancos  "},
        {"Impresora", "; comment", nullptr},
        {"Impresora", "x", nullptr},
        {"otros", "X", "1"},
        {"Nada", "x", nullptr},
    };
    for (const auto& c : cases) {
        auto value = findProfileString(file, c.section, c.key);
        EXPECT_EQ(value.has_value(), c.value != nullptr) << c.section << "/" << c.key;
        if (value && c.value) {
            EXPECT_EQ(*value, c.value);
        }
    }
    EXPECT_EQ(readProfileString(root / "none.ini", "a", "b", "default"), "default");
    EXPECT_EQ(profileKeys(file, "impresora"), (std::vector<std::string>{"Nombre", "Ruta", "Titulo"}));
    EXPECT_EQ(profileSections(file), (std::vector<std::string>{"Impresora", "Otros"}));
}

TEST_F(ProfileTest, WritesKeepEveryOtherLine) {
    // Replacing a value writes the key as the caller spells it (NOMBRE). A new key goes after the
    // section's last key and before its blank line, and a new section goes at the end of the file.
    // Deleting the only key of Otros leaves its header in place.
    ASSERT_EQ(writeProfileString(file, "IMPRESORA", "NOMBRE", "Otra"), WinError::None);
    ASSERT_EQ(writeProfileString(file, "impresora", "Copias", "2"), WinError::None);
    ASSERT_EQ(writeProfileString(file, "Nueva", "Ruta", "D:\\datos\\"), WinError::None);
    ASSERT_EQ(deleteProfileKey(file, "otros", "X"), WinError::None);
    EXPECT_EQ(readFile("InitPrn.KX"),
              "; printer settings\r\n"
              "[Impresora]\r\n"
              "NOMBRE=Otra\r\n"
              "Ruta=C:\\KX\\Informes\\\r\n"
              "; comment=not a key\r\n"
              "Titulo=\"  con blancos  \"\r\n"
              "Copias=2\r\n"
              "\r\n"
              "[Otros]\r\n"
              "[Nueva]\r\n"
              "Ruta=D:\\datos\\\r\n");
    ASSERT_EQ(deleteProfileSection(file, "IMPRESORA"), WinError::None);
    EXPECT_EQ(profileSections(file), (std::vector<std::string>{"Otros", "Nueva"}));
}

TEST_F(ProfileTest, WritersInOtherProcessesAreWaitedFor) {
    kxtest::LockHolder writer;
    // The helper process opens the file for shared write and locks byte 0 exclusively. That is
    // enough to make a write wait at least 5 seconds and then fail, while reads still succeed.
    ASSERT_EQ(writer.send("open shared write " + file.string()), "ok");
    ASSERT_EQ(writer.send("lock exclusive 0 1"), "ok");
    {
        kxtest::ManualClock clock;
        EXPECT_EQ(writeProfileString(file, "Otros", "x", "2"), WinError::SharingViolation);
        EXPECT_GE(clock.slept(), std::chrono::seconds(5));
    }
    EXPECT_EQ(readProfileString(file, "Otros", "x"), "1");
    ASSERT_EQ(writer.send("unlock 0 1"), "ok");
    EXPECT_EQ(writeProfileString(file, "Otros", "x", "2"), WinError::None);
    EXPECT_EQ(readProfileString(file, "Otros", "x"), "2");
    // Deleting a key from a missing file counts as success and does not create the file.
    EXPECT_EQ(deleteProfileKey(root / "none.ini", "a", "b"), WinError::None);
    EXPECT_FALSE(std::filesystem::exists(root / "none.ini"));
}

TEST_F(ProfileTest, NewFilesAndUnixLineEnds) {
    ASSERT_EQ(writeProfileString(root / "new.ini", "S", "k", "v"), WinError::None);
    // A new file gets CRLF endings, while an existing file keeps its LF endings and its missing
    // final newline.
    EXPECT_EQ(readFile("new.ini"), "[S]\r\nk=v\r\n");
    writeFile("unix.ini", "[S]\nk=v");
    ASSERT_EQ(writeProfileString(root / "unix.ini", "s", "k2", "w"), WinError::None);
    EXPECT_EQ(readFile("unix.ini"), "[S]\nk=v\nk2=w");
    EXPECT_EQ(writeProfileString(root / "none" / "x.ini", "S", "k", "v"), WinError::PathNotFound);
}

TEST_F(ProfileTest, RegistryLivesInThePerUserFile) {
    ::setenv("XDG_CONFIG_HOME", root.path().c_str(), 1);
    const char* appPaths =
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kx.exe";
    // The empty value name stands for the key's default value. Key paths and value names match
    // without regard to case.
    EXPECT_FALSE(readRegistryValue(appPaths, ""));
    ASSERT_EQ(writeRegistryValue(appPaths, "", "C:\\KX\\kx.exe"), WinError::None);
    ASSERT_EQ(writeRegistryValue(appPaths, "Path", "C:\\KX"), WinError::None);
    EXPECT_EQ(registryFile(), root / "kx" / "registry.ini");
    EXPECT_EQ(*readRegistryValue(
                  "hkey_local_machine\\SOFTWARE\\microsoft\\windows\\currentversion\\app paths\\KX.EXE", ""),
              "C:\\KX\\kx.exe");
    EXPECT_EQ(*readRegistryValue(appPaths, "PATH"), "C:\\KX");
    ASSERT_EQ(deleteRegistryValue(appPaths, "path"), WinError::None);
    EXPECT_FALSE(readRegistryValue(appPaths, "Path"));
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kx::os
