/*
 * Runs the kxdemo program as a child process against small installations made by mkinstall, and
 * checks its exit code and printed output. The runs cover --check, --dump-menu, --run with an
 * expression after a script of login steps, and --print-to, whose PDF is read back through
 * pdftotext. The fixture gives each test a private folder. install() builds an installation for
 * one edition letter in it, and steps() writes the shared login script with extra lines after it.
 * The reindex test writes tables straight through the db engine and corrupts one byte of one of
 * them before kxdemo runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/engine.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "tests/platform/db/crash/table_check.h"
#include "tests/platform/kit_print/command_output.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace {

using kxtest::RunCommand;

class Kxdemo : public testing::Test {
  protected:
    // The folder under which installations and the steps file are created.
    kxtest::PrivateIpcFolder ipc;

    // A small installation of the edition.
    std::string install(const std::string& edition) {
        // Each edition gets its own folder, so a test that installs two editions keeps both.
        std::filesystem::path root = ipc.around() / ("inst" + edition);
        kxtest::CommandRun made = RunCommand(
            KX_MKINSTALL_PATH, {"--edition", edition, "--companies", "1", "--rows", "5", root.string()});
        // EXPECT rather than ASSERT because the helper returns a value. A failed install is
        // recorded and the test goes on with the path.
        EXPECT_EQ(made.exitCode, 0);
        return root.string();
    }
    // A script file of the login's steps followed by these.
    std::string steps(const std::string& cAfterLogin = "") {
        // Always the same file, so each call overwrites the previous script.
        std::filesystem::path script = ipc.around() / "steps.txt";
        std::ifstream login(KX_LOGIN_STEPS);
        std::ofstream(script) << login.rdbuf() << cAfterLogin;
        return script.string();
    }
};

TEST_F(Kxdemo, CheckListsTheWindowsEveryHookAndTheSessionSteps) {
    kxtest::CommandRun check = RunCommand(KX_KXDEMO_PATH, {"--check", install("Z")});
    EXPECT_EQ(check.exitCode, 0);
    // The leading spaces are part of each expected piece, so they pin how deeply each line is
    // nested in the listing.
    for (const char* line : {"windows:\n", "  TMDIFRAME TMdiFrame ", "\"kxdemo\"\n", "      TBTNBMP TBtnBmp ",
                             "    TMSGBAR TMsgBar ", "hooks:\n", "  __PRODUCT: predeterminado\n",
                             "  OWND: kxdemo\n", "  SETUSER: kxdemo\n", "missing hooks: none\n",
                             "session steps:\n", "  LIDENTIFICA: ", "  CIERRE (at the end): "})
        EXPECT_NE(check.output.find(line), std::string::npos) << line << "\n" << check.output;
    // Checks that no line anywhere in the report says MISSING.
    EXPECT_EQ(check.output.find("MISSING"), std::string::npos) << check.output;
}

TEST_F(Kxdemo, DumpMenuPrintsTheMenuOfTheEditionsTableAndTheRegistry) {
    kxtest::CommandRun run =
        RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--dump-menu", install("L")});
    EXPECT_EQ(run.exitCode, 0);
    // Registry rows are tab separated in the header's order: slot, name, access, enabled, checked,
    // with T and F for the logical columns.
    for (const char* line : {"menu:\n  &Archivo\n    &Listado de ejemplo\n", "    &Agenda\n",
                             "    Auto&chequeo del sistema\n", "  &Ventana\n    &1. Mosaico vertical\n",
                             "    &6. Sabías que...\n", "registry: slot\tname\taccess\tenabled\tchecked\n",
                             "5\tColores\t2\tT\tF\n", "17\tAutoch\t2\tT\tF\n", "31\tCascada\t2\tT\tF\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST_F(Kxdemo, StartsOnTheInstallationWithItsEdition) {
    // Each run prints the start folder, the report folder and the letter of whichever of LZENDA
    // and LLUMINA is true.
    for (std::string edition : {"Z", "L"}) {
        std::string root = install(edition);
        kxtest::CommandRun run = RunCommand(
            KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--run",
                             "CPATHSTART() + \"|\" + CPATHINFORME() + \"|\" + IIF(LZENDA(), \"Z\", \"\") + "
                             "IIF(LLUMINA(), \"L\", \"\")",
                             root});
        std::string windows = kx::rt::toUtf8(kx::os::windowsPathFromLinux(root));
        EXPECT_EQ(run.exitCode, 0) << edition;
        // For edition Z this expects "<root>\emp\|<root>\inf\|Z" with the root in Windows form, as
        // the program sees it.
        EXPECT_EQ(run.output, windows + "\\emp\\|" + windows + "\\inf\\|" + edition + "\n");
    }
}

// The script answers only the first box with No (control 102). The second box takes its default,
// giving "nosi".
TEST_F(Kxdemo, AScriptAnswersFirstAndDefaultButtonsAfterIt) {
    const std::string root = install("M");
    const char* both = "IIF(MSGYESNO(\"a\"), \"si\", \"no\") + IIF(MSGYESNO(\"b\"), \"si\", \"no\")";
    kxtest::CommandRun run = RunCommand(
        KX_KXDEMO_PATH,
        {"--headless", "--script", steps("# the first box: No\nClick(102)\n"), "--run", both, root});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "nosi\n");

    // A misspelled command ends the run with code 1 before the expression prints anything.
    run = RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps("Clik(102)\n"), "--run", both, root});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
}

TEST_F(Kxdemo, AnExpressionThatDoesNotCompileEndsTheRunWithCodeOne) {
    kxtest::CommandRun run =
        RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--run", "CPATHSTART(", install("M")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    // A run with no installation folder ends with code 2, distinct from the 1 of an expression
    // that fails to compile.
    EXPECT_EQ(RunCommand(KX_KXDEMO_PATH, {"--run", "1"}).exitCode, 2);
}

// A table of names with rows ("-" before a name deletes its row) and, when tagged, the tag NOMBRE.
void makeNames(const std::filesystem::path& file, const std::vector<std::string>& names, bool tagged) {
    using kx::rt::Value;
    // The old table and its .cdx index are removed so the table is created fresh.
    std::filesystem::remove(file);
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".cdx"));
    // One character field, NOMBRE, 20 wide.
    ASSERT_TRUE(kx::db::createTable(
        file.string(), Value::arrayOf({Value::arrayOf({Value::string("NOMBRE"), Value::string("C"),
                                                       Value::integer(20), Value::integer(0)})})));
    ASSERT_TRUE(kx::db::useArea(true, file.string(), "NAMES", false, false));
    if (tagged) {
        ASSERT_TRUE(kx::db::createTag("NOMBRE", "NOMBRE"));
    }
    for (const std::string& name : names) {
        ASSERT_TRUE(kx::db::appendBlank());
        // A leading '-' is stripped before the name is stored.
        kx::db::fieldPut(1, Value::string(name[0] == '-' ? name.substr(1) : name));
        // The row is deleted after it is written, so it stays in the file marked as deleted.
        if (name[0] == '-') kx::db::deleteRecord(*kx::db::workspace().currentArea());
    }
    // Closing flushes the table before kxdemo opens it.
    kx::db::workspace().closeAll();
}

TEST_F(Kxdemo, TheLibraryReindexPacksTheMacrosAndRebuildsTheReportFolderIndexes) {
    const std::filesystem::path root = install("Z");
    // Three rows, one of them deleted. Two rows afterwards shows that the reindex packed the
    // table.
    makeNames(root / "emp" / "Macros.dbf", {"zeta", "-borrada", "alfa"}, false);
    makeNames(root / "inf" / "Tablas.dbf", {"CLIENTES", "ARTICULOS"}, true);
    // Another program changed a key field behind the index's back.
    {
        std::fstream tablas(root / "inf" / "Tablas.dbf", std::ios::in | std::ios::out | std::ios::binary);
        // 32 + 32 + 1 + 1 + 1 = 67 bytes in: past the 32-byte header and the one field's 32-byte
        // descriptor, then three more bytes into the start of the rows.
        tablas.seekp(32 + 32 + 1 + 1 + 1);
        tablas << "ZZZ";
    }
    kxtest::CommandRun run =
        RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--run", "SDEINDEX()", root.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const kxtest::CheckedTable macros = kxtest::checkedTable((root / "emp" / "Macros.dbf").string());
    EXPECT_EQ(macros.rows.size(), 2u);
    // Only the rebuilt tag is expected on the packed table.
    EXPECT_EQ(macros.tags, std::vector<std::string>{"NOMBRE"});
    // Checked against a fresh sort of its rows.
    EXPECT_EQ(kxtest::checkedTable((root / "inf" / "Tablas.dbf").string()).tags,
              std::vector<std::string>{"NOMBRE"});
}

TEST_F(Kxdemo, ACatalogueReportGoesToTheFileNamedWithoutAskingThroughTheLibrarysReport) {
    const std::string root = install("M");
    const std::string pdf = (std::filesystem::path(root) / "empresas.pdf").string();
    // KXDEMO_LISTADO is the sample catalogue's FUNCION; TDTREPORT makes the library's report by name.
    kxtest::CommandRun run = RunCommand(
        KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--print-to", pdf, "--run",
                         "(KXDEMO_LISTADO(), VALTYPE(TDTREPORT(,,,,,,,,.F.,.F.,\"x.pdf\")))", root});
    EXPECT_EQ(run.exitCode, 0);
    // The parenthesised list yields its last value. "O" means TDTREPORT returned an object.
    EXPECT_EQ(run.output, "O\n");
    const std::string text = kxtest::commandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* shown : {"Empresas", "001", "Empresa 001", "Total", "Página 1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    const auto artifacts = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(artifacts);
    std::filesystem::copy_file(pdf, artifacts / "kxdemo_empresas.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    // --print-to without --run ends with code 2.
    EXPECT_EQ(RunCommand(KX_KXDEMO_PATH, {"--print-to", pdf, root}).exitCode, 2);
}

TEST_F(Kxdemo, TheAgendaOpensWithTheFirstCompanysTablesAndPrintsItsListing) {
    const std::string root = install("Z");
    const std::string company = kx::rt::toUtf8(kx::os::windowsPathFromLinux(root)) + "\\Emp001\\";
    struct Case {
        const char* opening;
        const char* hostTable;
    };
    // Each opening must leave its host table open. The expression prints the company code,
    // CDBFTABRX's folder, and "abierta" when SELECT finds the alias.
    for (const Case& c : {Case{"AGENDA(.T.)", "SubCta1"}, Case{"AGENDA(.F., , .T.)", "Trabaja1"}}) {
        kxtest::CommandRun run = RunCommand(
            KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--run",
                             std::string("CCODEMPRESA() + \"|\" + CDBFTABRX() + \"|\" + (") + c.opening +
                                 ", IIF(SELECT(\"" + c.hostTable + "\") > 0, \"abierta\", \"no\"))",
                             root});
        EXPECT_EQ(run.exitCode, 0) << c.opening;
        // For example "001|<root>\Emp001\|abierta", with the root in Windows form.
        EXPECT_EQ(run.output, "001|" + company + "|abierta\n") << c.opening;
    }
    // On a new installation (the login defines the password again), the listing's range dialog accepted as
    // it opens: every card, to the file named.
    const std::string printed = install("M");
    const std::string pdf = (std::filesystem::path(printed) / "agenda.pdf").string();
    const std::string listing = "(CREAAGENDA(), INFORMES(\"AGENDA1\", 0))";
    kxtest::CommandRun run = RunCommand(
        KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--print-to", pdf, "--run", listing, printed});
    EXPECT_EQ(run.exitCode, 0);
    // The last value of the listing expression, printed in the program's own form.
    EXPECT_EQ(run.output, ".t.\n");
    std::string text = kxtest::commandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* shown : {"Listado de agenda", "Nombre", "Teléfono", "EJEMPLO DE CONTACTO, S.L.",
                              "000 000 000", "Villaejemplo", "Página 1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // A range that begins after the only card ("ZZ" typed over the first name): the listing without it.
    const std::filesystem::path again = std::filesystem::path(printed) / "again.txt";
    // Written directly rather than through steps(), so these four lines are the whole script of
    // this run.
    std::ofstream(again) << "Type(120, \"Prueba 2011\")\nClick(500)\nType(111, \"ZZ\")\nClick(550)\n";
    // Removed so that the existence check proves this run wrote the file.
    std::filesystem::remove(pdf);
    run = RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", again.string(), "--print-to", pdf, "--run",
                                      listing, printed});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // With the range starting at "ZZ", the only card's name is absent from the listing.
    EXPECT_EQ(kxtest::commandOutput("pdftotext -layout '" + pdf + "' -").find("EJEMPLO"), std::string::npos);
}

}  // namespace
