/*
 * Tests the shared settings and the startup routine. Each accessor answers the stored value when
 * called with no argument and stores then answers when given one; some settings share one flag or
 * one array, and the print destination flags change only when UPDATEPRINTINGOPTIONS recomputes
 * them. The Startup fixture gives ARRANQUE a temporary folder and a ManualClock, and checks how it
 * derives the start folder, resets the settings, applies the options that stay in force and sets
 * the work date.
 */
#include "foundation/settings.h"

#include "foundation/startup.h"
#include "foundation_fixture.h"
#include "platform/os/startup.h"
#include "platform/rt/array.h"
#include "platform/rt/dates.h"
#include "tests/support/manual_clock.h"

#include <algorithm>
#include "tests/support/temp_data_root.h"

namespace kf = kx::foundation;
using kx::rt::Value;

class Settings : public kxtest::FoundationTest {};

TEST_F(Settings, AccessorsReadWithoutValueAndStoreWithOne) {
    EXPECT_EQ(kf::CPATHINFORME(), "");
    EXPECT_EQ(kf::CPATHINFORME("\\inf\\"), "\\inf\\");
    EXPECT_EQ(kf::CPATHINFORME(), "\\inf\\");
    // LLUMINA starts false; given true it stores it and answers true.
    EXPECT_FALSE(kf::LLUMINA());
    EXPECT_TRUE(kf::LLUMINA(true));
    EXPECT_TRUE(kf::LLUMINA());
}

TEST_F(Settings, NetworkAndLargestEditionAreOneSetting) {
    // LZENDA and LNETWORK read and write one flag, so setting either is seen through the other.
    kf::LZENDA(true);
    EXPECT_TRUE(kf::LNETWORK());
    kf::LNETWORK(false);
    EXPECT_FALSE(kf::LZENDA());
}

TEST_F(Settings, MenuModeIsSharedAndIgnoresEmptyValues) {
    // AMENUMODE answers the array itself, with 3 elements, so stores through it show in this held
    // value; storing an empty string leaves the element nil.
    Value modes = kf::AMENUMODE();
    ASSERT_EQ(modes.array().size(), 3u);
    kf::AMENUMODE(2, Value::string("X"));
    kf::AMENUMODE(3, Value::string(""));
    kf::AMENUMODE(4, Value::string("Y"));
    EXPECT_EQ(modes.array().at(2).text(), "X");
    EXPECT_TRUE(modes.array().at(3).isNil());
    EXPECT_TRUE(kf::AMENUMODE().sameReference(modes));
}

TEST_F(Settings, SpreadsheetDestinationOnlyInTheLargestEdition) {
    // Right after a recompute outside the largest edition, every destination but the spreadsheet
    // is on.
    kf::UPDATEPRINTINGOPTIONS();
    EXPECT_FALSE(kf::LDEST_EXCEL());
    EXPECT_TRUE(kf::LDEST_PANTALLA() && kf::LDEST_IMPRESORA() && kf::LDEST_FICHERO() && kf::LDEST_HTML());
    kf::LZENDA(true);
    EXPECT_FALSE(kf::LDEST_EXCEL());  // flags change only when recomputed
    kf::UPDATEPRINTINGOPTIONS();
    EXPECT_TRUE(kf::LDEST_EXCEL());
}

TEST_F(Settings, TableOpenErrorStartsAsNothingAndItsResetReArmsTheGuard) {
    // NERRORCODE starts as nothing and KX_LPRIMERO as true; storing 0 in NERRORCODE sets
    // KX_LPRIMERO back to true.
    EXPECT_FALSE(kf::NERRORCODE().has_value());
    EXPECT_TRUE(kf::KX_LPRIMERO());
    kf::NERRORCODE(32);
    kf::KX_LPRIMERO(false);
    EXPECT_EQ(kf::NERRORCODE(), 32);
    EXPECT_EQ(kf::NERRORCODE(0), 0);
    EXPECT_TRUE(kf::KX_LPRIMERO());
    // CEMPCODIGO also starts as nothing until a code is stored.
    EXPECT_FALSE(kf::CEMPCODIGO().has_value());
    EXPECT_EQ(kf::CEMPCODIGO("0001"), "0001");
}

class Startup : public kxtest::FoundationTest {
  protected:
    kxtest::TempDataRoot root;
    kxtest::ManualClock clock;
};

TEST_F(Startup, StartFolderIsTheCurrentFolderBeforeTheProgramsFolderBecomesCurrent) {
    // The current folder is set before ARRANQUE; the start folder comes back with backslashes and
    // one trailing backslash, and afterwards the program's folder is current.
    std::filesystem::current_path(root.path());
    kf::ARRANQUE();
    std::string expected = root.path().string();
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(kf::CPATHSTART(), expected + "\\");
    EXPECT_EQ(std::filesystem::current_path(), kx::os::programFolder());
}

TEST_F(Startup, StartFolderAtTheRootOfADriveIsTheCurrentFolder) {
    // At the root folder the start folder becomes ".\\" rather than the root itself.
    std::filesystem::current_path("/");
    kf::ARRANQUE();
    EXPECT_EQ(kf::CPATHSTART(), ".\\");
}

TEST_F(Startup, GivenStartFolderLosesADoubledLastBackslash) {
    // A doubled last backslash drops to one; a single one is kept as given.
    kf::ARRANQUE("\\kx\\\\");
    EXPECT_EQ(kf::CPATHSTART(), "\\kx\\");
    kf::ARRANQUE("\\kx\\");
    EXPECT_EQ(kf::CPATHSTART(), "\\kx\\");
}

TEST_F(Startup, ResetsSettingsAndSetsTheOptionsThatStayInForce) {
    kf::CPATHINFORME("\\inf\\");
    kf::LZENDA(true);
    kf::AMENUMODE(1, Value::string("X"));
    // ARRANQUE answers false here; it clears the report folder and menu mode, and its two true
    // arguments leave LNETWORK and LLUMINA on.
    EXPECT_FALSE(kf::ARRANQUE("\\kx\\", true, true));
    EXPECT_EQ(kf::CPATHINFORME(), "");
    EXPECT_TRUE(kf::LNETWORK());
    EXPECT_TRUE(kf::LLUMINA());
    EXPECT_TRUE(kf::AMENUMODE().array().at(1).isNil());
    EXPECT_TRUE(kf::LDEST_EXCEL());  // computed after the network flag was set
    // The work date comes from the ManualClock member.
    EXPECT_EQ(kf::DSETDATE(), kx::rt::dayNumber(2011, 3, 15));

    const kx::rt::SetState& sets = kx::rt::sets();
    // Without the century option the date format has a two-digit year; dates with such years use
    // 1920 as the epoch.
    EXPECT_EQ(sets.dateFormat, "dd-mm-yy");
    EXPECT_EQ(sets.epoch, 1920);
    EXPECT_TRUE(sets.deleted);
    EXPECT_TRUE(sets.exclusive);
    EXPECT_TRUE(sets.escape);
    EXPECT_FALSE(sets.confirm);
    EXPECT_FALSE(sets.scoreboard);
    EXPECT_TRUE(sets.wrap);
}

TEST_F(Startup, FourDigitYearsKeepTheirFormat) {
    // With the century option on beforehand, ARRANQUE keeps the four-digit year format.
    kx::rt::set(kx::rt::SetOption::Century, Value::logical(true));
    kf::ARRANQUE("\\kx\\");
    EXPECT_EQ(kx::rt::sets().dateFormat, "dd-mm-yyyy");
}

TEST_F(Startup, WorkDateIsNothingUntilSetAndKeepsWhatIsStored) {
    // The work date is nothing until stored, and then answers what was stored.
    EXPECT_FALSE(kf::DSETDATE().has_value());
    kf::DSETDATE(kx::rt::dayNumber(2011, 1, 2));
    EXPECT_EQ(kf::DSETDATE(), kx::rt::dayNumber(2011, 1, 2));
}
