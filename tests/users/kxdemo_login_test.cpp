// kxdemo logging in on an installation made by mkinstall, through the shared login steps: the key is made in
// the installation's settings, the Supervisor's row holds no clear password, the log holds the start-up row
// and the correct access, and the typed password is in no file of the installation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/db/db_test_support.h"
#include "tests/support/file_text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace {

TEST(KxdemoLogin, TheSupervisorDefinesHisPasswordOnANewInstallation) {
    kxtest::PrivateIpcFolder ipc;
    const std::filesystem::path root = ipc.around() / "inst";
    ASSERT_EQ(kxtest::RunCommand(KX_MKINSTALL_PATH,
                                 {"--edition", "Z", "--companies", "1", "--rows", "3", root.string()})
                  .exitCode,
              0);
    const kxtest::CommandRun run =
        kxtest::RunCommand(KX_KXDEMO_PATH, {"--headless", "--script", KX_LOGIN_STEPS, "--run",
                                            "CUSUARIO() + \"|\" + CCODUSER()", root.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Supervisor|00\n");

    const std::filesystem::path emp = root / "emp";
    EXPECT_NE(kxtest::fileText(emp / "kx.ini").find("CipherKey="), std::string::npos);
    const std::string fields = kxtest::runPython(
        "import dbfread\nt = dbfread.DBF('" + (emp / "Usuarios.dbf").string() + "')\nprint(len(t.fields))\n");
    EXPECT_EQ(fields, "27\n");
    const std::string log =
        kxtest::runPython("import dbfread\nfor r in dbfread.DBF('" + (emp / "INCACC.DBF").string() +
                          "', encoding='cp1252'):\n    print(r['MOTIVO'])\n");
    EXPECT_EQ(log, "PUESTAENMARCHA\nAcceso correcto.\n");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = kxtest::fileText(entry.path());
        EXPECT_EQ(bytes.find("Prueba 2011"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("Respuesta de prueba"), std::string::npos) << entry.path();
    }
}

}  // namespace
