/*
 * Checks two kx::web helpers against a scripted or probed platform: KXCGETDIR, whose folder
 * chooser is answered by a headless script, and the Windows version code and its predicates,
 * driven by the version a FakeSystemProbe reports.
 */
#include "platform/kit/backend/headless/scoped_headless.h"
#include "tests/platform/os/fake_system_probe.h"
#include "tests/web/web_fixture.h"
#include "web/folder_picker.h"
#include "web/windows_version.h"

namespace {

using kx::kit::headless::ScopedHeadless;
using kx::kit::headless::Script;
using namespace kx::web;

class FolderVersionTest : public kxtest::WebTest {};

TEST_F(FolderVersionTest, TheChosenFolderInWindowsFormOrNothing) {
    // A trailing backslash is dropped unless the folder is a bare root, and a drive letter alone
    // gains one: "D:" becomes "D:\".
    struct Case {
        std::string chosen;
        std::string expected;
    } cases[] = {
        {"C:\\Datos\\Listados\\", "C:\\Datos\\Listados"},
        {"C:\\Datos", "C:\\Datos"},
        {"C:\\", "C:\\"},
        {"D:", "D:\\"},
    };
    for (const Case& c : cases) {
        // Each case gets its own ScopedHeadless, so every script answers exactly one chooser.
        ScopedHeadless headless(Script().ChooseFolder(c.chosen));
        EXPECT_EQ(KXCGETDIR("Seleccione directorio"), c.expected) << c.chosen;
        ASSERT_FALSE(headless->Recordings().empty());
        // The last recording shows the chooser was opened with the title passed to KXCGETDIR.
        EXPECT_EQ(headless->Recordings().back().cTitle, "Seleccione directorio");
    }
    // A cancelled chooser yields an empty string.
    ScopedHeadless headless(Script().CancelChooser());
    EXPECT_EQ(KXCGETDIR("Seleccione directorio"), "");
}

TEST_F(FolderVersionTest, VersionCodesAndTheirPredicates) {
    // Platform 0 and NT before 4.0 give code 0. Platform 1 at 4.0, 4.10 and 4.90 gives codes 1 to
    // 3. NT 4.0 gives 4 and 5.0 gives 5. Both 5.1 and 6.1 give 6 with LWINXP true.
    struct Case {
        int platform, major, minor;
        int code;
        bool win9x, nt4, w2000, xp;
    } cases[] = {
        {0, 3, 10, 0, false, false, false, false}, {1, 4, 0, 1, true, false, false, false},
        {1, 4, 10, 2, true, false, false, false},  {1, 4, 90, 3, true, false, false, false},
        {2, 3, 51, 0, false, false, false, false}, {2, 4, 0, 4, false, true, false, false},
        {2, 5, 0, 5, false, false, true, false},   {2, 5, 1, 6, false, false, false, true},
        {2, 6, 1, 7, false, false, false, true},
    };
    for (const Case& c : cases) {
        kxtest::FakeSystemProbe probe;
        // The version is set as major, minor, 0 and platform, in that order.
        probe.version = {c.major, c.minor, 0, c.platform};
        std::string what =
            std::to_string(c.platform) + " " + std::to_string(c.major) + "." + std::to_string(c.minor);
        EXPECT_EQ(NWINVERSION(), c.code) << what;
        EXPECT_EQ(LWIN9X(), c.win9x) << what;
        // IsWinNT4 returns an integer, so the expected flag is compared as 1 or 0.
        EXPECT_EQ(IsWinNT4(), c.nt4 ? 1 : 0) << what;
        EXPECT_EQ(LWIN2000(), c.w2000) << what;
        EXPECT_EQ(LWINXP(), c.xp) << what;
    }
    EXPECT_EQ(NWINVERSIONNONE(), 0);
    // Once the last probe is gone, NWINVERSION falls back to the fixed 6.
    EXPECT_EQ(NWINVERSION(), 6) << "the system's fixed answer, 5.1 of the NT family";
}

}  // namespace
