/*
 * Checks DOS-style wildcard matching and the listing of a folder on drive D:. The matcher compares
 * letters without regard to case. A pattern ending in a dot matches only names with no extension,
 * while "*.*" matches any name, with or without a dot. Listings return matching files and folders,
 * folders flagged, sorted by name regardless of case, and answer PathNotFound for a missing
 * folder.
 */
#include "platform/os/file_listing.h"

#include <gtest/gtest.h>

#include "tests/platform/os/drive_fixture.h"

namespace kx::os {
namespace {

// For example, "*." matches README but not A.TXT, and "?" stands for exactly one character, so
// "?.TXT" rejects AB.TXT.
TEST(DosWildcard, MatchesAsTheWindowsFileSearch) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"CNF*.*", "CNF01.DBF", true},
        {"CNF*.*", "cnf01", true},
        {"CNF*.*", "CNF", true},
        {"CNF*.*", "XCNF01.DBF", false},
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"*.DBF", "EMPRESA.dbf", true},
        {"*.DBF", "EMPRESA.DBFX", false},
        {"*.DBF", "EMPRESA", false},
        {"*.", "README", true},
        {"*.", "A.TXT", false},
        {"ABC.", "abc", true},
        {"?.TXT", "A.TXT", true},
        {"?.TXT", "AB.TXT", false},
        {"A*B*C", "AxxBxxC", true},
        {"A*B*C", "AxxBxxCx", false},
        {"*", "", true},
        {"A\xD1O*", "a\xF1o.dbf", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchesDosWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    }
}

class FileListingTest : public kxtest::DriveDTest {};

TEST_F(FileListingTest, ListsMatchingEntriesOrderedByName) {
    for (const char* file :
         {"emp/CNF02.DBF", "emp/cnf01", "emp/Cnf01.cdx", "emp/Empresa.dbf", "emp/cnfdir/x"})
        writeFile(file, "12345");
    auto found = listFiles("D:\\EMP\\CNF*.*");
    ASSERT_TRUE(found);
    std::vector<std::string> names;
    for (const auto& entry : *found)
        names.push_back(entry.name + (entry.folder ? "/" : ""));
    // The order ignores case: cnf01, Cnf01.cdx, CNF02.DBF. The folder cnfdir matches too, and
    // Empresa.dbf does not.
    EXPECT_EQ(names, (std::vector<std::string>{"cnf01", "Cnf01.cdx", "CNF02.DBF", "cnfdir/"}));
    // The size is the 5 bytes written for cnf01.
    EXPECT_EQ((*found)[0].size, 5u);

    kx::os::setDriveRoot('D', root / "emp");
    // "D:*.dbf", with no backslash after the letter, lists the drive's folder, now emp, and finds
    // CNF02.DBF and Empresa.dbf.
    EXPECT_EQ(listFiles("D:*.dbf")->size(), 2u);
    EXPECT_EQ(listFiles("D:\\NONE\\*.*").error(), WinError::PathNotFound);
}

}  // namespace
}  // namespace kx::os
