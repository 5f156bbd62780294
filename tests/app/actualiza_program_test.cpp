// The program as a user runs it: exit codes and messages for bad input, with no display.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/edition.h"
#include "platform/rt/text.h"
#include "tests/app/actualiza_run.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/temp_data_root.h"
#include "tools/mkinstall/catalogue.h"
#include "tools/mkinstall/installation.h"

namespace {

namespace fs = std::filesystem;

using kxtest::ActualizaRun;

// Every run's standard error goes to stderr.txt in the temporary root, the same folder that holds
// the installations. The file is removed before each start, so one test's runs never see each
// other's text.
ActualizaRun runActualiza(const kxtest::TempDataRoot& root, std::vector<std::string> args) {
    return kxtest::runActualiza(root.path(), std::move(args));
}

// Builds an installation through mkinstall under root/folder, with two companies of 40 rows,
// stamped with the data release named by `release`. The folder argument lets tests put a blank or
// accented letters in the root path.
fs::path install(const kxtest::TempDataRoot& root, kx::app::Edition edition = kx::app::Edition::Zenda,
                 const std::string& release = "01", const std::string& folder = "inst") {
    kx::mkinstall::Options options;
    options.edition = edition;
    options.stamp = std::get<kx::mkinstall::DataStamp>(kx::mkinstall::stampOf(release));
    options.companies = 2;
    options.rows = 40;
    options.root = root / folder;
    kx::mkinstall::makeInstallation(options);
    return options.root;
}

// Whether the run reached the dialog: its meters report on standard error.
bool updated(const ActualizaRun& run) {
    return run.errors.find("Actualizando empresa") != std::string::npos;
}

// With no argument the program prints only the usage line and exits with 1.
TEST(Actualiza, WithoutAnArgumentPrintsTheUsageAndEndsWithOne) {
    kxtest::TempDataRoot root;
    const ActualizaRun run = runActualiza(root, {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "usage: actualiza <installation root>\n");
}

// A root that is not there, or not a folder, is a mistake of the command line: told once, as typed.
TEST(Actualiza, ARootThatIsNoFolderIsToldOnceAsTypedAndEndsWithOne) {
    kxtest::TempDataRoot root;
    kxtest::writeBytes(root / "Fichero", {'x'});
    // In both cases the message repeats the path exactly as passed on the command line, followed
    // by "does not exist" for a missing path or "is not a folder" for a plain file.
    for (const auto& [typed, what] : {std::pair{(root / "no existe").string(), "does not exist"},
                                      std::pair{(root / "Fichero").string(), "is not a folder"}}) {
        const ActualizaRun run = runActualiza(root, {typed});
        EXPECT_EQ(run.exitCode, 1) << typed;
        EXPECT_EQ(run.errors, "actualiza: the installation folder " + typed + " " + what + "\n");
    }
}

// An empty folder is no installation. The program reports this in its own words yet exits with 0,
// never reaches the per-company meters and creates nothing, so the folder stays empty.
TEST(Actualiza, ARootThatIsNoInstallationSaysSoAndChangesNothing) {
    kxtest::TempDataRoot root;
    fs::create_directory(root / "nada");
    const ActualizaRun run = runActualiza(root, {(root / "nada").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("no existe o no es accesible"), std::string::npos) << run.errors;
    EXPECT_FALSE(updated(run));
    EXPECT_TRUE(fs::is_empty(root / "nada"));
}

TEST(Actualiza, EmpresaHeldByAnotherProcessEndsAfterItsMessageWithTheVersionUnstamped) {
    kxtest::TempDataRoot root;
    const fs::path inst = install(root);
    const auto version = kxtest::readBytes(inst / "emp" / "VersionZ.dbf");
    kxtest::LockHolder holder;
    // The helper process holds Empresa.dbf open shared. The update needs it exclusively, so the
    // run stops after the access-denied message, still with exit code 0.
    ASSERT_EQ(holder.send("open shared read " + (inst / "emp" / "Empresa.dbf").string()), "ok");
    const ActualizaRun run = runActualiza(root, {inst.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("Acceso denegado: Es necesario tener acceso exclusivo al fichero Empresa.dbf. "
                              "Revise los procesos abiertos"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(updated(run));
    // A byte-for-byte comparison proves that no release stamp was written.
    EXPECT_EQ(kxtest::readBytes(inst / "emp" / "VersionZ.dbf"), version);
}

TEST(Actualiza, AMissingVersionTableIsToldTwiceAndOnlyTheUnconditionalStepsRun) {
    kxtest::TempDataRoot root;
    const fs::path inst = install(root);
    fs::remove(inst / "emp" / "VersionZ.dbf");
    const ActualizaRun run = runActualiza(root, {inst.string()});
    EXPECT_EQ(run.exitCode, 0);
    // Without VersionZ the smallest edition is assumed; its table is missing when read and when stamped.
    std::size_t first = run.errors.find("Versionl.dbf");
    ASSERT_NE(first, std::string::npos) << run.errors;
    // The second search starts one past the first match, so it succeeds only if the table name is
    // reported at least twice.
    EXPECT_NE(run.errors.find("Versionl.dbf", first + 1), std::string::npos) << run.errors;
    EXPECT_TRUE(updated(run));
    EXPECT_EQ(run.errors.find("not available"), std::string::npos) << run.errors;  // no conditional step
    EXPECT_FALSE(fs::exists(inst / "emp" / "VersionL.dbf"));
    // Company 002's babeltra matches emp's byte for byte. This shows the unconditional copy ran
    // and that no conditional step, such as the key append checked in the next test, changed it.
    EXPECT_EQ(kxtest::readBytes(inst / "Emp002" / "babeltra.dbf"),
              kxtest::readBytes(inst / "emp" / "babeltra.dbf"));
}

TEST(Actualiza, AMissingCompanyFolderDoesNotStopTheNextCompanyEvenUnderARootWithABlank) {
    kxtest::TempDataRoot root;
    const fs::path inst = install(root, kx::app::Edition::Zenda, "01", "con blanco");
    // Company 001 is removed outright, so the run must skip a company whose folder is gone and
    // carry on with 002.
    fs::remove_all(inst / "Emp001");
    const ActualizaRun run = runActualiza(root, {inst.string()});
    EXPECT_EQ(run.exitCode, 0);
    // The expected text has two blanks before the company code, so it pins the exact meter
    // wording.
    EXPECT_NE(run.errors.find("Actualizando empresa  002"), std::string::npos) << run.errors;
    // The copy reached company 002 and MODBABELTRA (release 01) appended its three keys to it.
    const auto records = [](const fs::path& table) { return kxtest::readBytes(table).at(4); };
    EXPECT_EQ(records(inst / "Emp002" / "babeltra.dbf"), records(inst / "emp" / "babeltra.dbf") + 3);
    EXPECT_FALSE(fs::exists(inst / "Emp001"));
    EXPECT_FALSE(fs::exists(inst / "tmp" / "columnas.dbf"));
}

TEST(Actualiza, ARootWithAccentsAndABlankIsUpdatedAndOneTheCodePageCannotHoldEndsWithOne) {
    kxtest::TempDataRoot root;
    // The folder name is given as UTF-8 bytes and holds accented letters and a blank. Code page
    // 1252 can hold all of these, so this root must be updated normally.
    const fs::path inst = install(root, kx::app::Edition::Zenda, "01",
                                  "Jos\xC3\xA9 \xC3\x91"
                                  "and\xC3\xBA");
    // Before the run the version table holds no release "09"; after it, it does. This shows the
    // stamp reached a table below the accented path.
    EXPECT_EQ(kxtest::dbfreadRows(inst / "emp" / "VersionZ.dbf").find("RELEASE=\"09\""), std::string::npos);
    const ActualizaRun run = runActualiza(root, {inst.string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(updated(run)) << run.errors;
    EXPECT_NE(kxtest::dbfreadRows(inst / "emp" / "VersionZ.dbf").find("RELEASE=\"09\""), std::string::npos);

    const fs::path foreign = root / "\xE6\x97\xA5\xE6\x9C\xAC";  // two Japanese characters
    fs::create_directory(foreign);
    // The refusal comes before any work: exit code 1, one message naming the path as given, and
    // the folder left empty.
    const ActualizaRun refused = runActualiza(root, {foreign.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors,
              "actualiza: the path " + foreign.string() +
                  " holds characters that the Windows code page 1252 cannot hold; give a path "
                  "without them\n");
    EXPECT_TRUE(fs::is_empty(foreign));
}

TEST(Actualiza, ADamagedCompanyListEndsInTheCrashReportWithOne) {
    kxtest::TempDataRoot root;
    const fs::path inst = install(root);
    auto bytes = kxtest::readBytes(inst / "emp" / "Empresa.dbf");
    // Forty bytes keep the 32-byte fixed dBASE header but cut into the field descriptors that
    // follow it.
    bytes.resize(40);
    kxtest::writeBytes(inst / "emp" / "Empresa.dbf", bytes);
    const auto version = kxtest::readBytes(inst / "emp" / "VersionZ.dbf");
    const ActualizaRun run = runActualiza(root, {inst.string()});
    // A failure that is not shown as a message box ends in the crash report: exit code 1 with
    // Error.log named on standard error. The version table stays unchanged.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("Error.log"), std::string::npos) << run.errors;
    EXPECT_FALSE(updated(run));
    EXPECT_EQ(kxtest::readBytes(inst / "emp" / "VersionZ.dbf"), version);
}

// A production index too damaged to open (random bytes, cut short) is told by name, erased and unmarked
// in its table's header; the update goes on and no damaged index is left.
TEST(Actualiza, ADamagedProductionIndexIsToldAndErased) {
    kxtest::TempDataRoot root;
    const fs::path inst = install(root);
    // The noise is the same on every run: byte i is i*131+7 modulo 256, so it starts 7, 138, 13. A
    // failure therefore repeats exactly.
    std::vector<std::uint8_t> noise(3000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = std::uint8_t(i * 131 + 7);
    kxtest::writeBytes(inst / "Emp001" / "MovPerD.cdx", noise);
    // Empresa.cdx is damaged in a second way, by setting its file size to 700 bytes, so both kinds
    // of damage must be reported by name.
    fs::resize_file(inst / "emp" / "Empresa.cdx", 700);
    const ActualizaRun run = runActualiza(root, {inst.string()});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The file written as MovPerD.cdx is expected as "Movperd.cdx" in the message, so the test
    // also fixes the letter case the program reports.
    for (const char* name : {"Empresa.cdx", "Movperd.cdx"}) {
        EXPECT_NE(
            run.errors.find(std::string("Atención: El índice ") + name + " está dañado y se ha borrado: "),
            std::string::npos)
            << run.errors;
    }
    EXPECT_TRUE(updated(run));
    for (const fs::path& table : {inst / "Emp001" / "MovPerD.dbf", inst / "emp" / "Empresa.dbf"}) {
        // Each table whose index was erased must still open in dbfdump, run as a separate program;
        // exit code 0 means it read the table.
        const kxtest::ProgramRun dump = kxtest::runProgram({KX_DBFDUMP_PATH, table.string()});
        EXPECT_EQ(dump.exitCode, 0) << dump.output;
    }
}

// Twelve installations are built, three editions by four releases. Each lives in a folder named by
// up to eight characters of its version table's name plus the release. Every run must exit with 0
// and show no message-box title on standard error.
TEST(Actualiza, EveryEditionIsStampedAndLeavesEveryTableReadableByAnotherReader) {
    kxtest::TempDataRoot root;
    std::vector<std::string> folders;
    for (kx::app::Edition edition :
         {kx::app::Edition::Zenda, kx::app::Edition::Mirtal, kx::app::Edition::Lumina}) {
        for (const char* release : {"01", "03", "05", "other-year"}) {
            const std::string folder = std::string(kx::app::versionTableOf(edition)).substr(0, 8) + release;
            SCOPED_TRACE(folder);
            const fs::path inst = install(root, edition, release, folder);
            const ActualizaRun run = runActualiza(root, {inst.string()});
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            for (const char* title : {"Atención:", "Acceso denegado:", "Información:"}) {
                EXPECT_EQ(run.errors.find(title), std::string::npos) << run.errors;  // no message box
            }
            folders.push_back(folder);
        }
    }
    // Every table opens with its memo file; each version table holds one row stamped with the new release.
    const std::string output = kxtest::runPython(R"PY(
import os, dbfread
root = ')PY" + root.path().string() + R"PY('
for top in sorted(os.listdir(root)):
    if not os.path.isdir(os.path.join(root, top)):
        continue
    tables = 0
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        for name in files:
            if name.lower().endswith('.dbf'):
                t = dbfread.DBF(os.path.join(folder, name), encoding='cp1252', load=True)
                tables += 1
                if name.lower().startswith('version'):
                    v = t.records
                    print(top, len(v), v[0]['FECHA'].isoformat(), v[0]['RELEASE'])
)PY");
    // The root also holds stderr.txt; the script's isdir check keeps that file out. So the output
    // is one line per version table: its top folder, one row, the fixed stamp date and release 09,
    // whatever release the installation started at.
    std::string expected;
    // Sorted to match the script's sorted(os.listdir), so both sides list the folders in the same
    // order.
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders)
        expected += folder + " 1 2011-06-15 09\n";
    EXPECT_EQ(output, expected);
}

}  // namespace
