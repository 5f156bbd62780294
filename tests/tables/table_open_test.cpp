/*
 * Tests LNETUSE. A shared open goes into a new area under its alias. Each failure path is checked
 * through the message box recorded in the fixture's shown list, the NERRORCODE value and the
 * milliseconds slept on the manual clock. Failures come from missing files and folders, a lowered
 * descriptor limit, a lock held by a helper process and error blocks that report a net error. The
 * last test covers XDBSETDRIVER's answer and how it switches the default driver.
 */
#include <sys/resource.h>

#include "platform/db/engine.h"
#include "platform/rt/text.h"
#include "tables/table_open.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

using kxtest::cp;

class NetUse : public kxtest::TablesTest {
  protected:
    // Upper-cased with a trailing slash, as the missing-file message ends with it.
    std::string upperFolder() const { return rt::upper(root.path().string() + "/"); }
    // Waits are read back through slept() in milliseconds, so one second shows as 1000.
    kxtest::ManualClock clock;
};

TEST_F(NetUse, OpensSharedInANewAreaUnderTheAlias) {
    makeTable("Usuarios.dbf", 2);
    ASSERT_TRUE(LNETUSE(path("Usuarios"), {.cAlias = "USR"}));
    // The same file opens a second time, named with and without ".dbf". The later open becomes the
    // current area, and two areas are in use.
    ASSERT_TRUE(LNETUSE(path("Usuarios.dbf"), {.cAlias = "USR2"}));
    EXPECT_EQ(db::workspace().currentArea()->alias(), "USR2");
    EXPECT_EQ(db::workspace().usedNumbers().size(), 2u);
    EXPECT_FALSE(db::workspace().currentArea()->table().exclusive());
    EXPECT_EQ(db::workspace().currentArea()->orderNumber(), 0u);  // no production index: natural order
    EXPECT_TRUE(shown.empty());
}

TEST_F(NetUse, AMissingFileNamesItAndItsUpperCasedFolder) {
    // The expected message spells the mixed-case name as "Usuarios.dbf" and upper-cases the
    // folder.
    EXPECT_FALSE(LNETUSE(path("usuARIOS.dbf")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGSTOP");
    EXPECT_EQ(shown[0].cTitle, cp("Atención"));
    EXPECT_EQ(shown[0].cText,
              "No se ha encontrado el fichero que se intentaba abrir :Usuarios.dbf.\n\r"
              "Compruebe que este fichero exista en el directorio :\n\r" +
                  upperFolder());
    // The fixture starts errorCode at -1, so 0 shows the opener reset it.
    EXPECT_EQ(errorCode, 0);  // cleared by the opener
    EXPECT_TRUE(db::workspace().usedNumbers().empty());
}

TEST_F(NetUse, AMissingFolderMakesOneAttemptEvenWithZeroSeconds) {
    std::string folder = path("nada") + "/";
    // Even with zero seconds the open is tried once and nothing is slept.
    EXPECT_FALSE(LNETUSE(folder + "Usuarios", {.nSeconds = 0}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, "El directorio :" + rt::upper(folder) +
                                  " no existe o no es accesible.\n\rCompruebe los directorios de la " +
                                  cp("aplicación"));
    EXPECT_EQ(clock.slept().count(), 0);
}

TEST_F(NetUse, ANegativeWaitRefusesToTry) {
    makeTable("Usuarios.dbf");
    // A negative wait returns false before any attempt: no area and no message.
    EXPECT_FALSE(LNETUSE(path("Usuarios"), {.nSeconds = -1}));
    EXPECT_TRUE(db::workspace().usedNumbers().empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(NetUse, TooManyOpenFilesAsksToCloseProcesses) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need file descriptors of their own to report";
#endif
    makeTable("Usuarios.dbf");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    // A limit of 3 descriptors leaves no room to open the table. The old limit comes back before
    // any assertion, so a failing check cannot leave the process starved.
    tight.rlim_cur = 3;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    bool opened = LNETUSE(path("Usuarios"));
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(opened);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cBox, "MSGSTOP");
    EXPECT_EQ(shown[0].cText,
              cp("Ha superado el máximo número de ficheros abiertos.\n\rDebe cerrar algún proceso "
                 "activo\n\r o reconfigurar el parámetro FILES del CONFIG.SYS"));
}

TEST_F(NetUse, ATableHeldElsewhereAsksForExclusiveAccessForDeniedAndSharingAlike) {
    makeTable("Usuarios.dbf");
    kxtest::LockHolder holder;
    // The helper process holds the file exclusively for writing and answers "ok" once it has it.
    ASSERT_EQ(holder.send("open exclusive write " + root.path().string() + "/Usuarios.dbf"), "ok");
    // Both codes must produce the same alert. With 32 the handler keeps the system's code, while
    // with 5 it forces 5.
    for (int code : {32, 5}) {
        // Cleared on each pass, so exactly one box is counted per code.
        shown.clear();
        // A server may answer a held file with access denied: the error handler keeps whatever code came.
        rt::ScopedErrorBlock block([&](rt::Error& error) {
            db::setNetErr(true);
            errorCode = code == 5 ? 5 : error.osCode;
            return rt::Value::logical(false);
        });
        EXPECT_FALSE(LNETUSE(path("Usuarios"), {.lExclusive = true})) << code;
        ASSERT_EQ(shown.size(), 1u) << code;
        EXPECT_EQ(shown[0].cBox, "MSGALERT");
        EXPECT_EQ(shown[0].cTitle, "Acceso denegado");
        EXPECT_EQ(
            shown[0].cText,
            "Es necesario tener acceso exclusivo al fichero Usuarios.dbf. Revise los procesos abiertos");
    }
}

TEST_F(NetUse, AFailureWithoutACodeWaitsASecondSilently) {
    // The handler sets the net error but never touches errorCode, so NERRORCODE stays nil. The
    // opener then waits one second (1000 ms) and shows no box.
    rt::ScopedErrorBlock block([&](rt::Error&) {
        db::setNetErr(true);
        return rt::Value::logical(false);
    });
    EXPECT_FALSE(LNETUSE(path("Usuarios")));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(clock.slept().count(), 1000);
}

// A plain test without the fixture. Called with no argument, it answers DBFCDX and the default
// stays ADS. Called with true, it still answers DBFCDX but the default becomes SIX.
TEST(Driver, XdbSetDriverAnswersDbfcdxAndSwitchesToSix) {
    EXPECT_EQ(XDBSETDRIVER(), "DBFCDX");
    EXPECT_EQ(defaultDriver(), "ADS");
    EXPECT_EQ(XDBSETDRIVER(true), "DBFCDX");
    EXPECT_EQ(defaultDriver(), "SIX");
}

}  // namespace
}  // namespace kx::tables
