/*
 * Tests the mapping between Windows paths and Linux files. resolvePath turns a drive-letter path
 * into a file below the folder mapped to that letter, matching names against the disk without
 * regard to case, and the reverse functions turn Linux paths back into Windows form. The fixture
 * maps D: to a fresh temporary folder, then unmaps it and restores the current folder, since
 * several tests change the current folder. samePlace, leafName and the purely lexical staysInside
 * are checked too.
 */
#include "platform/os/windows_path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/os/path_kinds.h"
#include "tests/platform/os/drive_fixture.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

// D: is a fresh folder holding Emp/Empresa.DBF, Emp/CNF01.dbf, inf/, "Año"/ (UTF-8 on disk) and amb/ with two
// names that differ only in case.
class WindowsPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder : {"Emp", "inf", "A\xC3\xB1o", "amb"})
            fs::create_directory(root / folder);
        for (const char* file : {"Emp/Empresa.DBF", "Emp/CNF01.dbf", "amb/File.txt", "amb/FILE.TXT"})
            std::ofstream(root / file) << "x";
        setDriveRoot('D', root.path());
    }
    void TearDown() override {
        setDriveRoot('D', {});
        fs::current_path(previousFolder);
    }

    kxtest::TempDataRoot root;
    // Taken when the fixture is built, before any test changes the current folder.
    fs::path previousFolder = fs::current_path();
};

struct PathCase {
    const char* windowsPath;
    const char* below;  // expected path below D:'s folder, or nullptr
    WinError error;
};

TEST_F(WindowsPathTest, ResolvesCaseSeparatorsDrivesAndDots) {
    // Names take their spelling on disk, and trailing dots and spaces are dropped. A ".." never
    // climbs above the drive's folder, and missing components keep the caller's spelling. A name
    // in the Windows code page reaches its UTF-8 form. When two entries differ only in case, an
    // exact match wins and a case-blind match is refused.
    const PathCase cases[] = {
        {"D:\\EMP\\EMPRESA.DBF", "Emp/Empresa.DBF", WinError::None},
        {"d:/emp//empresa.dbf", "Emp/Empresa.DBF", WinError::None},
        {"D:\\Emp\\.\\..\\emp\\Empresa.dbf", "Emp/Empresa.DBF", WinError::None},
        {"D:\\emp\\Empresa.dbf. ", "Emp/Empresa.DBF", WinError::None},
        {"D:\\..\\..\\EMP", "Emp", WinError::None},
        {"D:\\emp\\New.Dbf", "Emp/New.Dbf", WinError::None},
        {"D:\\missing\\Sub\\x.DBF", "missing/Sub/x.DBF", WinError::None},
        {"D:\\A\xD1O\\Ni\xF1o.txt", "A\xC3\xB1o/Ni\xC3\xB1o.txt", WinError::None},
        {"D:\\amb\\File.txt", "amb/File.txt", WinError::None},
        {"D:\\", "", WinError::None},
        {"D:\\amb\\file.txt", nullptr, WinError::InvalidName},
        {"D:\\emp\\a?b", nullptr, WinError::InvalidName},
        {"D:\\emp\\a:b", nullptr, WinError::InvalidName},
        {"E:\\x", nullptr, WinError::PathNotFound},
        {"\\\\server\\share\\x", nullptr, WinError::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsPath);
        auto resolved = resolvePath(c.windowsPath);
        EXPECT_EQ(resolved.error(), c.error);
        if (c.below && resolved) {
            // An empty expected path stands for the drive's folder itself.
            EXPECT_EQ(*resolved, *c.below ? root / c.below : root.path());
        }
    }
}

// A folder's names are kept between lookups (once the folder has not changed for a moment): every change of
// its entries is seen at the next lookup all the same.
TEST_F(WindowsPathTest, ChangesOfAFolderAreSeenThroughItsKeptNames) {
    // The pause lets the folders settle, so that their names are kept between the lookups below.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const auto resolved = [](const char* path) {
        auto found = resolvePath(path);
        return found ? found->filename().string() : "error " + std::to_string(code(found.error()));
    };
    EXPECT_EQ(resolved("D:\\EMP\\EMPRESA.DBF"), "Empresa.DBF");
    EXPECT_EQ(resolved("D:\\EMP\\EMPRESA.DBF"), "Empresa.DBF");
    fs::rename(root / "Emp" / "Empresa.DBF", root / "Emp" / "EMPRESA.dbf");
    EXPECT_EQ(resolved("D:\\EMP\\empresa.DBF"), "EMPRESA.dbf");
    std::ofstream(root / "Emp" / "Nueva.DBF") << "x";
    EXPECT_EQ(resolved("D:\\EMP\\NUEVA.DBF"), "Nueva.DBF");
    // A second entry that differs only in case makes the lookup ambiguous, so it fails. Once both
    // entries are removed, the missing name keeps the caller's spelling.
    std::ofstream(root / "Emp" / "empresa.DBF") << "x";
    EXPECT_EQ(resolved("D:\\EMP\\EMPRESA.DBF"), "error 123");
    fs::remove(root / "Emp" / "EMPRESA.dbf");
    fs::remove(root / "Emp" / "empresa.DBF");
    EXPECT_EQ(resolved("D:\\EMP\\EMPRESA.DBF"), "EMPRESA.DBF");
}

TEST_F(WindowsPathTest, RelativePathsStartAtTheCurrentFolder) {
    fs::current_path(root / "Emp");
    // A leading backslash starts at the current drive's folder, and D: without a separator starts
    // at the current folder, here Emp.
    const PathCase cases[] = {
        {"empresa.dbf", "Emp/Empresa.DBF", WinError::None},
        {"..\\INF\\x", "inf/x", WinError::None},
        {"\\AMB\\File.txt", "amb/File.txt", WinError::None},
        {"D:cnf01.DBF", "Emp/CNF01.dbf", WinError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsPath);
        auto resolved = resolvePath(c.windowsPath);
        ASSERT_TRUE(resolved);
        EXPECT_EQ(*resolved, root.path() / c.below);
    }
}

TEST_F(WindowsPathTest, NulInsidePathIsRefused) {
    // The length of 9 keeps the embedded NUL and the x after it inside the view, so the name
    // cannot end early.
    EXPECT_EQ(resolvePath(std::string_view("D:\\emp\0x", 9)).error(), WinError::InvalidName);
}

TEST_F(WindowsPathTest, WindowsFormOfLinuxPaths) {
    EXPECT_EQ(windowsPathFromLinux(root / "Emp" / "Empresa.DBF"), "D:\\Emp\\Empresa.DBF");
    EXPECT_EQ(windowsPathFromLinux(root / "A\xC3\xB1o"), "D:\\A\xF1o");
    EXPECT_EQ(windowsPathFromLinux(root.path()), "D:\\");
    // Paths outside D:'s folder fall back to drive C: with the Linux path as written.
    EXPECT_EQ(windowsPathFromLinux("/usr/lib"), "C:\\usr\\lib");
}

TEST_F(WindowsPathTest, LinuxPathsFromOutsideConvertOnlyWhenTheCodePageHoldsThem) {
    struct Case {
        std::string given;  // UTF-8, as a command line gives it
        std::optional<std::string> windows;
    };
    const std::vector<Case> cases = {
        {(root / "Jos\xC3\xA9 \xC3\x91"
                 "and\xC3\xBA")
             .string(),
         "D:\\Jos\xE9 \xD1"
         "and\xFA"},
        {(root / "a" / ".." / "Emp").string(), "D:\\Emp"},
        {(root / "\xE6\x97\xA5").string(), std::nullopt},  // a Japanese character
        {(root / "bad\xE9").string(), std::nullopt},       // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        auto converted = toWindowsPath(LinuxPath(c.given));
        // Conversion fails with InvalidName when a character has no single-byte form or the bytes
        // are not UTF-8. A converted path maps back to the lexically normal Linux path.
        ASSERT_EQ(converted.ok(), c.windows.has_value());
        if (!converted) {
            EXPECT_EQ(converted.error(), WinError::InvalidName);
            continue;
        }
        EXPECT_EQ(converted->text(), *c.windows);
        EXPECT_EQ(toLinuxPath(*converted)->path(), fs::path(c.given).lexically_normal());
    }
    fs::current_path(root.path());
    // A relative Linux path is taken from the current folder.
    EXPECT_EQ(toWindowsPath(LinuxPath("Emp"))->text(), "D:\\Emp");
}

TEST_F(WindowsPathTest, SamePlaceSeesThroughCaseAndLinks) {
    fs::create_directory_symlink(root / "Emp", root / "link");
    // The link is followed, case is ignored and a trailing separator makes no difference.
    EXPECT_TRUE(samePlace("D:\\LINK\\empresa.dbf", "d:/Emp/EMPRESA.DBF"));
    EXPECT_TRUE(samePlace("D:\\emp", "D:\\Link\\"));
    EXPECT_FALSE(samePlace("D:\\emp\\Empresa.dbf", "D:\\emp\\cnf01.dbf"));
    EXPECT_FALSE(samePlace("D:\\emp\\Empresa.dbf", "D:\\amb\\file.txt"));
}

TEST(LeafName, IsTheLastComponentAsWritten) {
    // Trailing dots and spaces are dropped, and a trailing separator or ".." leaves no leaf at
    // all.
    EXPECT_EQ(leafName("D:\\Emp\\Nueva.Dbf"), "Nueva.Dbf");
    EXPECT_EQ(leafName("d:/emp/x.txt. "), "x.txt");
    EXPECT_EQ(leafName("D:File"), "File");
    EXPECT_EQ(leafName("Plain"), "Plain");
    EXPECT_EQ(leafName("D:\\Emp\\"), "");
    EXPECT_EQ(leafName("D:\\Emp\\.."), "");
}

TEST(StaysInside, FoldsDotsAndComparesWholeComponents) {
    // Dots are folded before whole components are compared, so /a/bc is not inside /a/b, and a
    // relative path is never inside an absolute folder.
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/a/b/c", "/a/b", true},  {"/a/b", "/a/b/", true},      {"/a/b/./c/..", "/a/b", true},
        {"/a/bc", "/a/b", false},  {"/a/b/../c", "/a/b", false}, {"/a", "/a/b", false},
        {"a/../../b", "a", false}, {"b/c", "/b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(staysInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
    }
}

}  // namespace
}  // namespace kx::os
