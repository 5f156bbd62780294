/*
 * Drives SDEINDEX with each library step replaced by a recorder, so the test sees which steps run,
 * in what order and with what arguments. Macros.dbf is written with the Python dbf package to
 * check that table's own rebuild. The fixture registers the path and user functions the steps rely
 * on and unregisters everything in its destructor. Power cuts and a second process holding locks
 * test how the rebuild holds up.
 */
#include "tables/library_reindex.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/engine.h"
#include "platform/rt/registry.h"
#include "tests/platform/db/cdx/index_dump_oracle.h"
#include "tests/platform/db/crash/table_check.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/platform/os/power_cut.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

namespace fs = std::filesystem;
using rt::Value;

constexpr const char* kSteps[] = {"NTXAGENDA",  "KXW_CREAUSUARIOS", "CREAPLANNWIN", "NTXCONFBRW",
                                  "NTXIMPRDBF", "NTXMAPAS",         "DICTREINDEX"};

class LibraryReindex : public kxtest::TablesTest {
  protected:
    LibraryReindex() {
        fs::create_directory(root / "inf");
        // Each path ends in a slash. The user code 07 is the one the per-user file names in the
        // cases must carry to count.
        rt::registerFunction("CPATHSTART", [this](rt::Args) { return Value::string(path("")); });
        rt::registerFunction("CPATHINFORME", [this](rt::Args) { return Value::string(path("inf/")); });
        rt::registerFunction("CCODUSER", [](rt::Args) { return Value::string("07"); });
        for (const char* name : kSteps) {
            // Records the call as its name followed by each argument, with logicals written as .T.
            // or .F.
            rt::registerFunction(name, [this, name](rt::Args args) {
                std::string call = name;
                for (const Value& arg : args)
                    call +=
                        " " + (arg.isLogical() ? std::string(arg.asLogical() ? ".T." : ".F.") : arg.string());
                calls.push_back(call);
                return Value();
            });
        }
    }
    ~LibraryReindex() override {
        for (const char* name : kSteps)
            rt::registerFunction(name, nullptr);
        for (const char* name : {"CPATHSTART", "CPATHINFORME", "CCODUSER"})
            rt::registerFunction(name, nullptr);
    }
    void touch(const std::string& name) { std::ofstream(root / name) << ""; }

    // Macros.dbf as another program writes it, deleted rows included, beside another program's index file
    // of another table's tags, or beside an index of ours of another tag.
    void writeForeignMacros(bool foreignIndex = true) {
        // Writes four rows, the second of them deleted, in a dBASE III table of two character
        // fields.
        kxtest::runPython(
            "import dbf\n"
            "t = dbf.Table(r'" +
            path("Macros.dbf") +
            "', 'NOMBRE C(20); TEXTO C(40)', dbf_type='db3')\n"
            "t.open(dbf.READ_WRITE)\n"
            "for n, x in [('zeta', 'a'), ('borrada', 'b'), ('alfa', 'c'), ('Medio', 'd')]:\n"
            "    t.append((n, x))\n"
            "dbf.delete(t[1])\n"
            "t.close()\n");
        // Without a foreign index, the table gets one of ours holding only a TEXTO tag. Otherwise
        // another program's index file is copied in, when that fixture exists.
        if (!foreignIndex) {
            fs::remove(root / "Macros.cdx");
            ASSERT_TRUE(db::useArea(true, path("Macros.dbf"), "FILLER", false, false));
            ASSERT_TRUE(db::createTag("TEXTO", "TEXTO"));
            db::workspace().closeCurrent();
        } else if (const auto foreign = kxtest::foreignFixture("rooms.cdx")) {
            fs::copy_file(*foreign, root / "Macros.cdx", fs::copy_options::overwrite_existing);
        }
    }

    std::vector<std::string> calls;
};

TEST_F(LibraryReindex, EachStepRunsInOrderWhenItsTablesAreThere) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> expected;
    };
    const std::string reports = path("inf/");
    // With no files, or with only another user's files and a single map, just NTXAGENDA,
    // CREAPLANNWIN and KXW_CREAUSUARIOS run. The last case adds the other four steps, with
    // DICTREINDEX given the reports folder and .T.
    const Case cases[] = {
        {{}, {"NTXAGENDA", "CREAPLANNWIN", "KXW_CREAUSUARIOS .F. .T."}},
        // Another user's files, and one map of the pair, count for nothing.
        {{"CnfBrw03.Dbf", "GesPrn03.Dbf", "MapaCF07.Dbf", "inf/Otras.dbf"},
         {"NTXAGENDA", "CREAPLANNWIN", "KXW_CREAUSUARIOS .F. .T."}},
        {{"CnfBrw07.Dbf", "GesPrn07.Dbf", "MapaCF07.Dbf", "MapaCV07.Dbf", "inf/Tablas.dbf"},
         {"NTXAGENDA", "CREAPLANNWIN", "KXW_CREAUSUARIOS .F. .T.", "NTXCONFBRW", "NTXIMPRDBF", "NTXMAPAS",
          "DICTREINDEX " + reports + " .T."}},
    };
    for (const Case& c : cases) {
        for (const std::string& file : c.files)
            touch(file);
        calls.clear();
        SDEINDEX();
        EXPECT_EQ(calls, c.expected);
        for (const std::string& file : c.files)
            fs::remove(root / file);
    }
    // Without the other libraries and the host, only what is here runs.
    for (const char* name : kSteps)
        rt::registerFunction(name, nullptr);
    calls.clear();
    SDEINDEX();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(LibraryReindex, AnotherProgramsMacrosAreKeptLiveAndTaggedByTheirNameInCapitals) {
    writeForeignMacros();
    SDEINDEX();
    EXPECT_TRUE(shown.empty());
    // The deleted row is gone, so alfa and Medio move to records 2 and 3, and the NOMBRE keys are
    // stored in capitals.
    EXPECT_EQ(
        kxtest::dbfreadRows(root / "Macros.dbf"),
        "  NOMBRE=\"zeta\" TEXTO=\"a\"\n  NOMBRE=\"alfa\" TEXTO=\"c\"\n  NOMBRE=\"Medio\" TEXTO=\"d\"\n");
    const auto keys = kxtest::cdx::indexDump(root / "Macros.cdx", "NOMBRE", "char");
    if (!keys) GTEST_SKIP() << "index_dump is not installed";
    EXPECT_EQ(*keys, (kxtest::cdx::DumpedKeys{{"ALFA", 2}, {"MEDIO", 3}, {"ZETA", 1}}));
    // The table ends with the single tag NOMBRE.
    EXPECT_EQ(kxtest::checkedTable(path("Macros.dbf")).tags, (std::vector<std::string>{"NOMBRE"}));
}

TEST_F(LibraryReindex, MacrosHeldElsewhereAreToldAndTheOtherStepsStillRun) {
    writeForeignMacros(false);
    touch("inf/Tablas.dbf");
    kxtest::LockHolder holder;
    // The second process holds both the table and its index exclusively. The rebuild then fails
    // with a single message, while the remaining steps still run and the index file stays.
    ASSERT_EQ(holder.send("open exclusive write " + path("Macros.dbf")), "ok");
    ASSERT_EQ(holder.send("open exclusive write " + path("Macros.cdx")), "ok");
    SDEINDEX();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cTitle, "Acceso denegado");
    EXPECT_EQ(calls.back(), "DICTREINDEX " + path("inf/") + " .T.");
    EXPECT_TRUE(fs::exists(root / "Macros.cdx"));
}

TEST_F(LibraryReindex, APowerCutLeavesTheMacrosWholeAndTheNextReindexFinishes) {
    const auto table = [this] { return kxtest::checkedTable(path("Macros.dbf")); };
    writeForeignMacros(false);
    const kxtest::CheckedTable before = table();
    reindexMacros();
    const kxtest::CheckedTable after = table();
    // The rebuild packs the deleted row away, so the states before and after it can be told apart.
    ASSERT_NE(before.rows, after.rows);
    // For each cut, the table is rewritten and the rebuild is cut short. The result must match
    // either the state before or the state after, and a fresh rebuild must then reach the after
    // state with only NOMBRE.
    kxtest::forEveryPowerCut(
        root.path(), [this] { writeForeignMacros(false); }, [] { reindexMacros(); },
        [&](int cut) {
            const kxtest::CheckedTable now = table();
            EXPECT_TRUE(now.rows == before.rows || now.rows == after.rows) << "cut " << cut;
            db::workspace().closeAll();
            EXPECT_TRUE(reindexMacros()) << "cut " << cut;
            EXPECT_EQ(table().rows, after.rows) << "cut " << cut;
            EXPECT_EQ(table().tags, (std::vector<std::string>{"NOMBRE"})) << "cut " << cut;
        });
}

}  // namespace
}  // namespace kx::tables
