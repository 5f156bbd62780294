/*
 * Tests the shell's closing steps: LTERMINAR's confirmation and backup reminder, LOGOUT clearing
 * the users' LACTIVO flags, and CIERRE starting the backup program. The fixture installs a users
 * table with three active users, 00, 01 and 02, logs in as 01 and marks a logout as pending; the
 * destructor turns those flags back off. Headless scripts answer each dialog by control id, and
 * their recordings show which dialogs appeared.
 */
#include "shell/closing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "foundation/settings.h"
#include "foundation/table_open_state.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/os/startup.h"
#include "platform/rt/text.h"
#include "shell/registration.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/users/users_fixture.h"
#include "users/current_user.h"

namespace kx::shell {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using kxtest::l;

class ClosingTest : public kxtest::UsersTest {
  protected:
    ClosingTest() {
        registerFunctions();
        // Forgotten at both ends so a backup choice left by an earlier test cannot change what
        // this one sees.
        ForgetBackupChoice();
        install({{"01", "ANA", ""}, {"02", "LUIS", ""}});
        setUser("00", {{"LACTIVO", l(true)}});
        setUser("01", {{"LACTIVO", l(true)}});
        setUser("02", {{"LACTIVO", l(true)}});
        foundation::LZENDA(true);
        users::CCODUSUARIO(rt::Value::string("01"));
        users::SETLHACERLOGOUT(true);
    }
    ~ClosingTest() override {
        users::SETLHACERLOGOUT(false);
        foundation::LNETWORK(false);
        foundation::LZENDA(false);
        ForgetBackupChoice();
    }
    bool active(const char* cCode) { return userField(cCode, "LACTIVO").asLogical(); }
    bool noCopias(const char* cCode) { return userField(cCode, "NOCOPIAS").asLogical(); }
};

TEST_F(ClosingTest, AYesWithTheReminderTickedStoresItAndChoosesTheBackup) {
    // Three clicks across two dialogs; the recordings below show the first came from resource
    // 20074 and the second from 20300.
    ScopedHeadless headless(Script().Click(552).Click(102).Click(550));
    EXPECT_TRUE(LTERMINAR());
    EXPECT_TRUE(noCopias("01"));
    EXPECT_FALSE(noCopias("02"));
    EXPECT_TRUE(BackupChosen());
    ASSERT_EQ(headless->Recordings().size(), 2u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20074");
    EXPECT_EQ(headless->Recordings()[1].cResource, "20300");
    // The next session does not remind.
    ForgetBackupChoice();
    ScopedHeadless next(Script().Click(552));
    EXPECT_TRUE(LTERMINAR());
    EXPECT_EQ(next->Recordings().size(), 1u);
    EXPECT_FALSE(BackupChosen());
}

TEST_F(ClosingTest, NoOrTheCloseBoxEndsNothingAndSavesNothing) {
    {
        ScopedHeadless headless(Script().Click(553));
        EXPECT_FALSE(LTERMINAR());
    }
    {
        // Yes, then the reminder closed by its close box: nothing saved, nothing chosen.
        ScopedHeadless headless(Script().Click(552).Click(102).Close());
        EXPECT_TRUE(LTERMINAR());
        EXPECT_FALSE(noCopias("01"));
        EXPECT_FALSE(BackupChosen());
    }
    {
        ScopedHeadless headless;
        // With false, LTERMINAR returns true without showing any dialog.
        EXPECT_TRUE(LTERMINAR(false));
        EXPECT_TRUE(headless->Recordings().empty());
    }
}

TEST_F(ClosingTest, LogoutMarksTheUserOnANetworkAndEveryRowElsewhere) {
    struct Case {
        bool lNetwork;
        bool lLoggedIn;
        bool lExpected;
        std::vector<bool> aActiveAfter;  // 00, 01, 02
    };
    // Cases: on a network with a pending logout, only the current user 01 is cleared and LOGOUT
    // returns true; off a network, all three rows are cleared yet LOGOUT returns false; with no
    // pending logout, nothing changes.
    const std::vector<Case> cases = {
        {true, true, true, {true, false, true}},
        {false, true, false, {false, false, false}},
        {true, false, false, {true, true, true}},
    };
    for (const Case& c : cases) {
        // All three rows are reset to active before each case so the cases do not depend on one
        // another.
        for (const char* code : {"00", "01", "02"})
            setUser(code, {{"LACTIVO", l(true)}});
        foundation::LNETWORK(c.lNetwork);
        users::SETLHACERLOGOUT(c.lLoggedIn);
        EXPECT_EQ(LOGOUT(), c.lExpected);
        EXPECT_EQ((std::vector<bool>{active("00"), active("01"), active("02")}), c.aActiveAfter);
        // Whatever the case, KX_LPRIMERO is left true after LOGOUT returns.
        EXPECT_TRUE(foundation::KX_LPRIMERO());
    }
    // While a logout runs, another returns at once.
    users::SETLHACERLOGOUT(true);
    foundation::KX_LPRIMERO(false);
    EXPECT_FALSE(LOGOUT());
    // Restored so later code sees the value the fixture started with.
    foundation::KX_LPRIMERO(true);
}

TEST_F(ClosingTest, ARowHeldByAnotherProcessKeepsItsValue) {
    // Finds user 01's record number through the first index, then closes the table so the helper
    // process can open it shared.
    ASSERT_TRUE(db::useArea(true, startPath("Usuarios.dbf"), "FINDER", true, true));
    db::setOrder(rt::Value::integer(1));
    ASSERT_TRUE(db::seek(rt::Value::string("01"), false));
    const std::uint64_t recno = db::workspace().currentArea()->recno();
    db::workspace().closeCurrent();
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + startFile("Usuarios.dbf").string()), "ok");
    // User 01's row held.
    // The table has its structural index: record locks count down from 0x7FFFFFFE.
    const std::uint64_t offset = 0x7FFFFFFEu - recno;
    // For example, a record number of 2 gives an offset of 0x7FFFFFFC.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(offset) + " 1"), "ok");
    foundation::LNETWORK(false);
    EXPECT_FALSE(LOGOUT());  // the lock's message is answered by its default button
    // The other rows are cleared while the locked row keeps its true value.
    EXPECT_FALSE(active("00"));
    EXPECT_TRUE(active("01"));
    EXPECT_FALSE(active("02"));
}

TEST_F(ClosingTest, TheExitStartsTheBackupProgramOnlyWhenChosen) {
    const std::filesystem::path program = os::programFolder() / "TornaW.exe";
    const std::filesystem::path marker = root / "torna.ran";
    {
        // Writes a shell script at the backup program's path; running it creates the marker file.
        std::ofstream stub(program);
        stub << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Before any backup choice, CIERRE must start nothing; the 300 ms wait gives a wrongly started
    // program time to leave the marker.
    CIERRE();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(marker));
    {
        ScopedHeadless headless(Script().Click(552).Click(550));
        EXPECT_TRUE(LTERMINAR());
    }
    CIERRE();
    // Polls up to 100 times at 20 ms, about two seconds, for the program started in the
    // background.
    for (int i = 0; i < 100 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(program);
    // Missing: nothing is said.
    ScopedHeadless quiet;
    // With the program removed, CIERRE shows no dialog at all.
    CIERRE();
    EXPECT_TRUE(quiet->Recordings().empty());
}

}  // namespace
}  // namespace kx::shell
