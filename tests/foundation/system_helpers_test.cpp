/*
 * Tests three system helpers against files in a temporary folder, handing them Windows-style paths
 * made by windowsPathFromLinux. KXCOPYFILE replaces an existing target and fails without a source,
 * PATHCORTO answers an existing path only while it fits its buffer, and CENCRIPTA and CDESENCRIPTA
 * round-trip text, with the modulus kept in kx.ini under the start folder.
 */
#include <fstream>
#include <sstream>

#include "foundation/scrambler.h"
#include "foundation/settings.h"
#include "foundation/windows_wrappers.h"
#include "foundation_fixture.h"
#include "platform/os/profile.h"
#include "platform/os/windows_path.h"
#include "tests/support/manual_clock.h"
#include "tests/support/temp_data_root.h"

namespace kf = kx::foundation;

namespace {

// Binary mode keeps the bytes written and read exactly, with no newline translation.
void write(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string read(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

}  // namespace

class SystemHelpers : public kxtest::FoundationTest {
  protected:
    kxtest::TempDataRoot root;
    // Maps a name in the temporary folder to the Windows-style path the helpers take.
    std::string windows(const std::string& name) { return kx::os::windowsPathFromLinux(root / name); }
};

TEST_F(SystemHelpers, CopyReplacesAnExistingTargetAndFailsWithoutSource) {
    write(root / "a.dbf", "new");
    write(root / "b.dbf", "old contents");
    // The twelve-byte target ends up holding only the three new bytes, with no old contents left
    // after them.
    EXPECT_TRUE(kf::KXCOPYFILE(windows("a.dbf"), windows("b.dbf")));
    EXPECT_EQ(read(root / "b.dbf"), "new");
    EXPECT_FALSE(kf::KXCOPYFILE(windows("missing.dbf"), windows("c.dbf")));
    EXPECT_FALSE(std::filesystem::exists(root / "c.dbf"));
}

TEST_F(SystemHelpers, ShortPathOfAnExistingPathOnlyAndWithinTheBuffer) {
    write(root / "a.dbf", "");
    EXPECT_EQ(kf::PATHCORTO(windows("a.dbf")), windows("a.dbf"));
    EXPECT_EQ(kf::PATHCORTO(windows("missing.dbf")), "");
    std::filesystem::path deep = root.path();
    // Folder names are appended until the path is at least 300 characters; PATHCORTO answers empty
    // for it even though it exists.
    while (deep.string().size() < 300)
        deep /= "folder_with_a_long_name";
    std::filesystem::create_directories(deep);
    EXPECT_EQ(kf::PATHCORTO(kx::os::windowsPathFromLinux(deep)), "");
}

TEST_F(SystemHelpers, ScramblerIsReversibleWithItsModulusKeptInTheSettingsFile) {
    kxtest::ManualClock clock;  // 10:30:00: salt 0
    // The start folder is the temporary root, so kx.ini is written there.
    kf::CPATHSTART(windows("") + "\\");
    // Nine characters come back as ten; the last is the salt, which is 17 in the later call.
    std::string scrambled = kf::CENCRIPTA("ABCDEFGHI");
    ASSERT_EQ(scrambled.size(), 10u);
    EXPECT_NE(scrambled.substr(0, 9), "ABCDEFGHI");
    EXPECT_EQ(kf::CDESENCRIPTA(scrambled), "ABCDEFGHI");

    auto modulus = kx::os::findProfileString(root / "kx.ini", "Scrambler", "Modulus");
    ASSERT_TRUE(modulus.has_value());
    clock.advance(std::chrono::seconds(617));  // 10:40:17: salt 17
    std::string other = kf::CENCRIPTA("ABC");
    EXPECT_EQ(other[9], 17);
    // Shorter text comes back padded with spaces to nine characters, and the stored modulus is the
    // same after the second call.
    EXPECT_EQ(kf::CDESENCRIPTA(other), "ABC      ");
    EXPECT_EQ(kx::os::findProfileString(root / "kx.ini", "Scrambler", "Modulus"), modulus);
}
