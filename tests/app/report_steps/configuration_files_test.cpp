/*
 * Checks the step that deletes stored configuration files from the emp folder of an installation
 * root. Each test fills emp with names that do and do not begin with CNF, runs the step, and
 * compares a sorted listing of the folder. The root comes either from the argument or from the
 * global update state that the fixture resets.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/report_steps/report_steps.h"
#include "app/update_state.h"
#include "platform/rt/error.h"
#include "platform/rt/registry.h"
#include "tests/app/report_steps/report_steps_fixture.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class ConfigurationFiles : public kxtest::ReportStepsTest {
  protected:
    // The temporary stream closes at the end of the statement, so the one-byte file exists before
    // any step looks for it.
    void touch(const std::string& name) { std::ofstream(root / "emp" / name) << "x"; }
    Strings empFolder() {
        Strings names;
        for (const auto& entry : fs::directory_iterator(root / "emp"))
            names.push_back(entry.path().filename().string());
        // Sorting keeps the comparison independent of the order in which the directory is read.
        std::sort(names.begin(), names.end());
        return names;
    }
    // This makes eight entries. Four files begin with cnf in mixed case. Three do not: CNF sits
    // inside the name, or the prefix is too short. The last entry is a directory whose name begins
    // with CNF.
    void makeEmpFolder() {
        for (const char* name :
             {"CnfBrw00.dbf", "CnfBrw00.cdx", "CNF01", "cnflbx00.DBF", "Empresa.dbf", "XCNF.dbf", "CN.dbf"})
            touch(name);
        fs::create_directory(root / "emp" / "CNFDIR");
    }
};

TEST_F(ConfigurationFiles, EveryFileWhoseNameStartsWithCnfGoesAndNothingElse) {
    makeEmpFolder();
    EXPECT_TRUE(kx::app::BORRARCONFIGURACION(root.path().string()));
    EXPECT_EQ(empFolder(), (Strings{"CN.dbf", "CNFDIR", "Empresa.dbf", "XCNF.dbf"}));
}

TEST_F(ConfigurationFiles, TheRootComesFromTheArgumentOrFromTheUpdateState) {
    makeEmpFolder();
    // This root has no emp folder, so all eight entries stay.
    kx::app::updateState().cPathRaiz = (root / "elsewhere").string();
    EXPECT_TRUE(kx::app::BORRARCONFIGURACION347());
    EXPECT_EQ(empFolder().size(), 8u);

    kx::app::updateState().cPathRaiz = root.path().string();
    EXPECT_TRUE(kx::app::BORRARCONFIGURACION347());
    EXPECT_EQ(empFolder().size(), 4u);

    // This adds a fifth entry, so the call by registered name has to bring the count back to four.
    touch("CNF02");
    EXPECT_TRUE(kx::rt::callFunction("BORRARCONFIGURACION", {kx::rt::Value::string(root.path().string())})
                    .asLogical());
    EXPECT_EQ(empFolder().size(), 4u);
}

TEST_F(ConfigurationFiles, ARootThatIsNoTextFailsWhereItIsJoinedToTheFolderAndErasesNothing) {
    makeEmpFolder();
    int raised = 0;
    // The handler records the error's sub-code and returns an empty value instead of raising the
    // error further, so the test can go on to count the folder.
    kx::rt::ScopedErrorBlock block([&](kx::rt::Error& error) {
        raised = error.subCode;
        return kx::rt::Value();
    });
    kx::rt::callFunction("BORRARCONFIGURACION", {});
    EXPECT_EQ(raised, 1081);
    EXPECT_EQ(empFolder().size(), 8u);
}

}  // namespace
