#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace {

using kxtest::RunCommand;

class Kxdemo : public testing::Test {
  protected:
    kxtest::PrivateIpcFolder ipc;

    // A small installation of the edition.
    std::string install(const std::string& edition) {
        std::filesystem::path root = ipc.around() / ("inst" + edition);
        kxtest::CommandRun made = RunCommand(
            KX_MKINSTALL_PATH, {"--edition", edition, "--companies", "1", "--rows", "5", root.string()});
        EXPECT_EQ(made.exitCode, 0);
        return root.string();
    }
    // A script file of the login's steps followed by these.
    std::string steps(const std::string& cAfterLogin = "") {
        std::filesystem::path script = ipc.around() / "steps.txt";
        std::ifstream login(KX_LOGIN_STEPS);
        std::ofstream(script) << login.rdbuf() << cAfterLogin;
        return script.string();
    }
};

TEST_F(Kxdemo, CheckListsTheWindowsEveryHookAndTheSessionSteps) {
    kxtest::CommandRun check = RunCommand(KX_KXDEMO_PATH, {"--check", install("Z")});
    EXPECT_EQ(check.exitCode, 0);
    for (const char* line : {"windows:\n", "  TMDIFRAME TMdiFrame ", "\"kxdemo\"\n", "      TBTNBMP TBtnBmp ",
                             "    TMSGBAR TMsgBar ", "hooks:\n", "  __PRODUCT: predeterminado\n",
                             "  OWND: kxdemo\n", "  SETUSER: kxdemo\n", "missing hooks: none\n",
                             "session steps:\n", "  LIDENTIFICA: ", "  CIERRE (at the end): "})
        EXPECT_NE(check.output.find(line), std::string::npos) << line << "\n" << check.output;
    EXPECT_EQ(check.output.find("MISSING"), std::string::npos) << check.output;
}

TEST_F(Kxdemo, DumpMenuPrintsTheMenuOfTheEditionsTableAndTheRegistry) {
    kxtest::CommandRun run =
        RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--dump-menu", install("L")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* line : {"menu:\n  &Archivo\n    &Listado de ejemplo\n", "    &Agenda\n",
                             "  &Ventana\n    &1. Mosaico vertical\n", "    &6. Sabías que...\n",
                             "registry: slot\tname\taccess\tenabled\tchecked\n", "5\tColores\t2\tT\tF\n",
                             "16\tAutoch\t2\t-\t-\n", "30\tCascada\t2\tT\tF\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST_F(Kxdemo, StartsOnTheInstallationWithItsEdition) {
    for (std::string edition : {"Z", "L"}) {
        std::string root = install(edition);
        kxtest::CommandRun run = RunCommand(
            KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--run",
                             "CPATHSTART() + \"|\" + CPATHINFORME() + \"|\" + IIF(LZENDA(), \"Z\", \"\") + "
                             "IIF(LLUMINA(), \"L\", \"\")",
                             root});
        std::string windows = kx::rt::toUtf8(kx::os::windowsPathFromLinux(root));
        EXPECT_EQ(run.exitCode, 0) << edition;
        EXPECT_EQ(run.output, windows + "\\emp\\|" + windows + "\\inf\\|" + edition + "\n");
    }
}

TEST_F(Kxdemo, AScriptAnswersFirstAndDefaultButtonsAfterIt) {
    const std::string root = install("M");
    const char* both = "IIF(MSGYESNO(\"a\"), \"si\", \"no\") + IIF(MSGYESNO(\"b\"), \"si\", \"no\")";
    kxtest::CommandRun run = RunCommand(
        KX_KXDEMO_PATH,
        {"--headless", "--script", steps("# the first box: No\nClick(102)\n"), "--run", both, root});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "nosi\n");

    run = RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps("Clik(102)\n"), "--run", both, root});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
}

TEST_F(Kxdemo, AnExpressionThatDoesNotCompileEndsTheRunWithCodeOne) {
    kxtest::CommandRun run =
        RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", steps(), "--run", "CPATHSTART(", install("M")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(RunCommand(KX_KXDEMO_PATH, {"--run", "1"}).exitCode, 2);
}

}  // namespace
