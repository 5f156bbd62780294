/*
 * Checks the release and edition helpers used by the update. releaseOfData turns a data version
 * text and date into a 2011 release number, and the LVERSIONES_ANTERIORES_2011_Rnn predicates read
 * that number from a given or the process UpdateState. pathAnteriorOf turns a stored company
 * folder into the installation above it, CURDIRKX trims a folder against the current directory,
 * and detectEdition picks the edition from whichever version table exists. The tests that change
 * the process state or the current directory set them back before they end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "app/curdirkx.h"
#include "app/edition.h"
#include "app/release.h"
#include "platform/os/windows_path.h"
#include "tests/support/temp_data_root.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;
using namespace kx::app;

// A version text counts when it holds "2011", even with a prefix or trailing spaces, and its date
// must be one of the nine listed exactly; for example "V.2011.09  " on 2011-06-15 gives 9. Another
// year, an unlisted day, an empty date or an empty text gives 0.
TEST(ReleaseOfData, RecognisesEachReleaseDateOnlyIn2011Data) {
    struct Case {
        const char* version;
        year_month_day fecha;
        int expected;
    };
    const Case cases[] = {
        {"2011", {2010y, std::chrono::September, 1d}, 1},
        {"Tabrix 2011", {2011y, std::chrono::January, 1d}, 2},
        {"2011", {2011y, std::chrono::February, 1d}, 3},
        {"2011", {2011y, std::chrono::March, 1d}, 4},
        {"2011", {2011y, std::chrono::March, 11d}, 5},
        {"2011", {2011y, std::chrono::April, 4d}, 6},
        {"2011", {2011y, std::chrono::April, 25d}, 7},
        {"2011", {2011y, std::chrono::May, 12d}, 8},
        {"V.2011.09  ", {2011y, std::chrono::June, 15d}, 9},
        {"Tabrix 2010", {2010y, std::chrono::September, 1d}, 0},  // another year's data
        {"Tabrix 2012", {2011y, std::chrono::June, 15d}, 0},
        {"2011", {2011y, std::chrono::February, 2d}, 0},  // a date no release has
        {"2011", year_month_day{}, 0},                    // empty date
        {"", {2011y, std::chrono::March, 1d}, 0},
    };
    // The message spells out the date parts, so a failing row can be found in the table.
    for (const Case& c : cases) {
        EXPECT_EQ(releaseOfData(c.version, c.fecha), c.expected)
            << c.version << " " << int(c.fecha.year()) << "-" << unsigned(c.fecha.month()) << "-"
            << unsigned(c.fecha.day());
    }
    // The installed release's code and date are those of the case that gives 9.
    EXPECT_EQ(releaseInstalled().cRelease, "09");
    EXPECT_EQ(releaseInstalled().dFecha, (year_month_day{2011y, std::chrono::June, 15d}));
}

// Rnn is true only when 1 <= release < nn; release 7 makes only R09 true, and both 0 (not 2011
// data) and 9 (the newest) make all false.
TEST(ReleasePredicates, EachIsTrueOnlyForDataOfAnEarlier2011Release) {
    struct Case {
        int release;
        bool r02, r03, r04, r05, r06, r09;
    };
    const Case cases[] = {
        {0, false, false, false, false, false, false}, {1, true, true, true, true, true, true},
        {2, false, true, true, true, true, true},      {3, false, false, true, true, true, true},
        {4, false, false, false, true, true, true},    {5, false, false, false, false, true, true},
        {6, false, false, false, false, false, true},  {7, false, false, false, false, false, true},
        {8, false, false, false, false, false, true},  {9, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh state for each case, so each predicate sees only this case's nReleaseDatos.
        UpdateState state;
        state.nReleaseDatos = c.release;
        EXPECT_EQ(LVERSIONES_ANTERIORES_2011_R02(state), c.r02) << c.release;
        EXPECT_EQ(LVERSIONES_ANTERIORES_2011_R03(state), c.r03) << c.release;
        EXPECT_EQ(LVERSIONES_ANTERIORES_2011_R04(state), c.r04) << c.release;
        EXPECT_EQ(LVERSIONES_ANTERIORES_2011_R05(state), c.r05) << c.release;
        EXPECT_EQ(LVERSIONES_ANTERIORES_2011_R06(state), c.r06) << c.release;
        EXPECT_EQ(LVERSIONES_ANTERIORES_2011_R09(state), c.r09) << c.release;
    }
}

// The overloads with no argument read updateState(), which lives for the whole process.
TEST(ReleasePredicates, WithoutArgumentReadTheProcessState) {
    updateState().nReleaseDatos = 3;
    EXPECT_FALSE(LVERSIONES_ANTERIORES_2011_R03());
    EXPECT_TRUE(LVERSIONES_ANTERIORES_2011_R04());
    // Put back to 0 so later tests in this process do not see release 3.
    updateState().nReleaseDatos = 0;
}

// The path is trimmed and upper-cased, and then every "\EMP\" is cut out. For example
// "C:\Emp\Tabrix\Emp\" becomes "C:\EMP\TABRIX\EMP\", then "C:TABRIX\EMP\", then "C:TABRIX".
// "\EMPRESAS\" does not match, because no backslash follows "EMP".
TEST(PathAnterior, StoredEmpFolderGivesTheInstallationAboveIt) {
    struct Case {
        const char* cPathAct;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Tabrix\\Emp\\                ", "C:\\TABRIX"},
        {"  c:\\tabrix 2011\\emp\\", "C:\\TABRIX 2011"},
        {"\\\\servidor\\datos\\EMP\\", "\\\\SERVIDOR\\DATOS"},
        {"C:\\A\xF1o\\emp\\", "C:\\A\xD1O"},     // CP1252 n with tilde upper-cased
        {"C:\\Tabrix\\Emp", "C:\\TABRIX\\EMP"},  // no trailing backslash: nothing removed
        {"C:\\Emp\\Tabrix\\Emp\\", "C:TABRIX"},  // every "\EMP\" goes, as stored paths are taken
        {"C:\\Empresas\\Emp\\", "C:\\EMPRESAS"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathAnteriorOf(c.cPathAct), c.expected) << c.cPathAct;
}

// The path is trimmed, and its last character is dropped only when the second argument ends in a
// backslash; a blank path comes out empty.
TEST(Curdirkx, DropsTheLastCharacterOnlyWhenTheCurrentDirectoryEndsInABackslash) {
    EXPECT_EQ(CURDIRKX("  C:\\Datos\\  ", "C:\\"), "C:\\Datos");
    EXPECT_EQ(CURDIRKX("C:\\Datos\\", "C:\\Programa"), "C:\\Datos\\");
    EXPECT_EQ(CURDIRKX("    ", "C:\\"), "");
}

// The one-argument form takes the process directory in Windows form. After the restore, the test
// run's directory does not end in a backslash, so nothing is dropped.
TEST(Curdirkx, ReadsTheProcessCurrentDirectory) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path("/");  // "C:\\" in Windows form
    EXPECT_EQ(CURDIRKX(" C:\\Datos\\ "), "C:\\Datos");
    std::filesystem::current_path(before);
    EXPECT_EQ(CURDIRKX("C:\\Datos\\"), "C:\\Datos\\");
}

// Files are made one after another in a real folder; the name returned is the canonical spelling,
// not the one on disk.
TEST(DetectEdition, FindsTheVersionTableOnDiskWhateverItsCase) {
    kxtest::TempDataRoot root;
    // The folder is passed in Windows form with a trailing backslash, as stored company folders
    // are.
    const std::string cEmp = kx::os::windowsPathFromLinux(root.path()) + "\\";
    EXPECT_EQ(detectEdition(cEmp).edition, Edition::Lumina);
    std::ofstream(root / "versionm.DBF");
    EXPECT_EQ(detectEdition(cEmp).edition, Edition::Mirtal);
    std::ofstream(root / "VERSIONZ.dbf");
    EXPECT_EQ(detectEdition(cEmp).edition, Edition::Zenda);
    EXPECT_EQ(detectEdition(cEmp).cFicheroVersion, "VersionZ.dbf");
}

// With several tables present, Zenda wins over Mirtal, and Mirtal over Lumina; with none, the
// result falls back to Lumina.
TEST(DetectEdition, TheVersionTableThatExistsTellsTheEdition) {
    struct Case {
        std::set<std::string> files;
        Edition edition;
        const char* cFicheroVersion;
    };
    const Case cases[] = {
        {{"VersionZ.Dbf"}, Edition::Zenda, "VersionZ.dbf"},
        {{"VersionZ.Dbf", "VersionM.Dbf", "VersionL.Dbf"}, Edition::Zenda, "VersionZ.dbf"},
        {{"VersionM.Dbf", "VersionL.Dbf"}, Edition::Mirtal, "VersionM.dbf"},
        {{"VersionL.Dbf"}, Edition::Lumina, "VersionL.dbf"},
        {{}, Edition::Lumina, "VersionL.dbf"},  // the smallest edition's table is not looked for
    };
    for (const Case& c : cases) {
        // The lookup is given as a predicate, so no files are needed.
        const InstalledEdition found =
            detectEdition([&](std::string_view name) { return c.files.contains(std::string(name)); });
        EXPECT_EQ(found.edition, c.edition);
        EXPECT_EQ(found.cFicheroVersion, c.cFicheroVersion);

        UpdateState state;
        // setEdition raises exactly one of the three flags.
        setEdition(state, found.edition);
        EXPECT_EQ(state.lEdZenda + state.lEdMirtal + state.lEdLumina, 1);
        EXPECT_EQ(state.lEdLumina, c.edition == Edition::Lumina);
        EXPECT_EQ(state.lEdZenda, c.edition == Edition::Zenda);
    }
}

}  // namespace
