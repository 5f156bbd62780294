/*
 * Tests the row, file and append locks and the retry question against a second process that holds
 * byte locks on the same table. A manual clock counts the time waited. Headless script steps run
 * while messages are pumped, so a test can count the pumps or free the lock halfway through a
 * wait.
 */
#include "tables/locks.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using kxtest::cp;

// Header of the fixture's table: 32 + 4 fields x 32 + 1; records of 1 + 10 + 8 + 8 + 1 bytes.
constexpr std::uint64_t kFirstRecordLock = 0x40000000u + 161;

class Locks : public kxtest::TablesTest {
  protected:
    void SetUp() override {
        makeTable("Usuarios.dbf", 2);
        // The other process opens the table shared, so both processes can hold locks on it.
        ASSERT_EQ(holder.send("open shared write " + path("Usuarios.dbf")), "ok");
        ASSERT_TRUE(LNETUSE(path("Usuarios")));
    }
    void holdFirstRow() {
        ASSERT_EQ(holder.send("lock exclusive " + std::to_string(kFirstRecordLock) + " 1"), "ok");
    }
    void releaseFirstRow() { holder.send("unlock " + std::to_string(kFirstRecordLock) + " 1"); }
    // A window open beside the wait, as the program's main window would be, so processing pending messages
    // can take the script's steps.
    void openWindow() {
        window = kit::TDialog::NewInMemory(10, 10, 100, 200, "Ventana");
        window->Activate({.lModal = false});
    }
    // Steps that count how often pending messages were processed.
    static Script pumps(int count, int& seen) {
        Script script;
        for (int i = 0; i < count; ++i)
            script.Run([&seen] { ++seen; }).DuringWork();
        return script;
    }

    kxtest::ManualClock clock;
    kxtest::LockHolder holder;
    std::shared_ptr<kit::TDialog> window;
};

TEST_F(Locks, ARowLockedElsewhereFailsAfterAboutASecondWhilePumpingMessages) {
    holdFirstRow();
    int pumped = 0;
    ScopedHeadless headless(pumps(5, pumped));
    openWindow();
    // The wait lasts 1000 ms on the manual clock and takes two of the five steps before the alert.
    EXPECT_FALSE(LNETRECLOCK());
    EXPECT_EQ(clock.slept().count(), 1000);
    EXPECT_EQ(pumped, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGALERT");
    EXPECT_EQ(shown[0].cText, cp("El registro que se intenta procesar está bloqueado"));
    EXPECT_EQ(shown[0].cTitle, "Acceso denegado");
}

TEST_F(Locks, ZeroSecondsKeepsTryingUntilTheRowIsFree) {
    holdFirstRow();
    int pumped = 0;
    Script script = pumps(7, pumped);
    // After seven counting steps, the eighth frees the row, so the lock succeeds after 4000 ms
    // with no alert.
    script.Run([this] { releaseFirstRow(); }).DuringWork();
    ScopedHeadless headless(std::move(script));
    openWindow();
    EXPECT_TRUE(LNETRECLOCK(0));
    EXPECT_EQ(pumped, 7);
    EXPECT_EQ(clock.slept().count(), 4000);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Locks, AFreeRowLocksAtOnce) {
    EXPECT_TRUE(LNETRECLOCK());
    EXPECT_EQ(clock.slept().count(), 0);
}

TEST_F(Locks, TheFileLockWaitsWithoutPumpingMessages) {
    holdFirstRow();
    int pumped = 0;
    ScopedHeadless headless(pumps(1, pumped));
    openWindow();
    // The file lock collides with the held row's byte. It waits the same 1000 ms but runs no step.
    EXPECT_FALSE(FILLOCK(1));
    EXPECT_EQ(clock.slept().count(), 1000);
    EXPECT_EQ(pumped, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, cp("El fichero que se intenta procesar está bloqueado"));
    releaseFirstRow();
    EXPECT_TRUE(FILLOCK(1));
}

TEST_F(Locks, AppendAndLockFailsSilentlyWhileTheHeaderIsHeld) {
    // With the header's lock byte held, the append fails after 1000 ms with no message. Once the
    // byte is freed, it succeeds as record 3, after the two rows.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x40000000u) + " 1"), "ok");
    EXPECT_FALSE(LNETRECADD());
    EXPECT_EQ(clock.slept().count(), 1000);
    EXPECT_TRUE(shown.empty());
    holder.send("unlock " + std::to_string(0x40000000u) + " 1");
    EXPECT_TRUE(LNETRECADD());
    EXPECT_EQ(db::workspace().currentArea()->recno(), 3u);
}

TEST_F(Locks, TheQuestionRetriesUntilTheUserGivesUp) {
    holdFirstRow();
    // The first click leads to another try and the second ends the question with false. The
    // question shows the texts passed in.
    ScopedHeadless headless(Script().Click(555).Click(556));
    EXPECT_FALSE(LNETQSTLOCK({"Cliente 1", "", "en uso"}));
    ASSERT_EQ(headless->Recordings().size(), 2u);
    const auto& question = headless->Recordings()[0];
    EXPECT_EQ(question.cResource, "20048");
    EXPECT_NE(std::find(question.aTexts.begin(), question.aTexts.end(), "Cliente 1"), question.aTexts.end());
    EXPECT_NE(std::find(question.aTexts.begin(), question.aTexts.end(), "en uso"), question.aTexts.end());
}

TEST_F(Locks, TheQuestionEndsAsSoonAsTheRowIsFree) {
    holdFirstRow();
    // The first step frees the row, so after one dialog the lock succeeds.
    ScopedHeadless headless(Script().Run([this] { releaseFirstRow(); }).Click(555));
    EXPECT_TRUE(LNETQSTLOCK({"Cliente 1"}));
    EXPECT_EQ(headless->Recordings().size(), 1u);
}

}  // namespace
}  // namespace kx::tables
