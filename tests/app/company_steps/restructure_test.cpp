/*
 * Exercises MODDATAEMP, which gives emp/datempre.dbf the structure of tmp/datempre.dbf while
 * keeping only its live rows. It is run normally and with a table held exclusively by another
 * process, a missing template, an old index with no replacement, a full disk, and a power cut
 * after each sync. SetUp writes a template whose single row must never reach the result, and an
 * old table of three records with the second deleted. Each test compares bytes, rows or shown
 * messages against the old and new states.
 */
#include "app/company_steps/global_tables.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "tests/app/company_steps/company_steps_fixture.h"
#include "tests/platform/db/crash/table_check.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/platform/os/power_cut.h"

namespace kx::app {
namespace {

using kxtest::readBytes;
using rt::Value;

// The new shape widens NOMBRE from 20 to 30 and adds NIFREPRES, which migrated rows get blank.
const kxtest::Fields kOldShape = {{"CODIGO", 'C', 4, 0}, {"NOMBRE", 'C', 20, 0}};
const kxtest::Fields kNewShape = {{"CODIGO", 'C', 4, 0}, {"NOMBRE", 'C', 30, 0}, {"NIFREPRES", 'C', 9, 0}};

class Restructure : public kxtest::CompanyStepsTest {
  protected:
    std::filesystem::path file(const std::string& relative) { return root / relative; }
    void writeFile(const std::string& relative, const std::string& bytes) {
        kxtest::writeBytes(file(relative), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // Opens the table exclusively and sets the production index flag in the header, which
    // indexMark reads back from byte 28.
    void markIndexed(const std::string& relative) {
        db::Table::open(at(relative), {.exclusive = true})->setProductionIndexFlag(true);
    }
    std::uint8_t indexMark(const std::string& relative) { return readBytes(file(relative))[28]; }

    void SetUp() override {
        makeTable("tmp/datempre.dbf", kNewShape,
                  {{Value::string("ZZZ"), Value::string("resto de otra vez")}});
        makeTable("emp/datempre.dbf", kOldShape,
                  {{Value::string("0001"), Value::string("Primera")},
                   {Value::string("0002"), Value::string("Borrada")},
                   {Value::string("0003"), Value::string("Tercera")}},
                  {2});
    }
};

TEST_F(Restructure, TheTableTakesTheNewStructureWithItsLiveRows) {
    MODDATAEMP();

    EXPECT_EQ(structure("emp/datempre.dbf"),
              (std::vector<std::string>{"CODIGO C 4 0", "NOMBRE C 30 0", "NIFREPRES C 9 0"}));
    EXPECT_EQ(rows("emp/datempre.dbf", {"CODIGO", "NOMBRE", "NIFREPRES"}),
              (std::vector<std::string>{" CODIGO=\"0001\" NOMBRE=\"Primera\" NIFREPRES=\"\"",
                                        " CODIGO=\"0003\" NOMBRE=\"Tercera\" NIFREPRES=\"\""}));
    EXPECT_EQ(db::workspace().numberOf("datempre"), 0) << "the step closes what it opened";
    EXPECT_EQ(db::workspace().numberOf("Origen"), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(Restructure, AnOldTableHeldByAnotherProcessStaysByteForByte) {
    auto before = readBytes(file("emp/datempre.dbf"));
    kxtest::LockHolder holder;
    // A helper process opens the table exclusively for writing; "ok" confirms the lock is held
    // before the step runs.
    ASSERT_EQ(holder.send("open exclusive write " + (root / "emp/datempre.dbf").string()), "ok");

    MODDATAEMP();

    holder.send("close");
    EXPECT_EQ(readBytes(file("emp/datempre.dbf")), before);
    // The failed open produces exactly one message and leaves the table unchanged.
    ASSERT_EQ(shown.size(), 1u) << "the open tells the user";
    EXPECT_EQ(db::workspace().numberOf("datempre"), 0);
}

TEST_F(Restructure, AMissingTemplateChangesNothing) {
    std::filesystem::remove(file("tmp/datempre.dbf"));
    auto before = readBytes(file("emp/datempre.dbf"));

    MODDATAEMP();

    EXPECT_EQ(readBytes(file("emp/datempre.dbf")), before);
}

TEST_F(Restructure, AnOldIndexTheTemplateDoesNotReplaceIsErased) {
    markIndexed("emp/datempre.dbf");
    // The old table claims a production index and has a file of plain text in place of it. With no
    // tmp/datempre.cdx to take its place, the step deletes that file and clears bit 0x01 of the
    // flag.
    writeFile("emp/datempre.cdx", "stale index");

    MODDATAEMP();

    EXPECT_FALSE(std::filesystem::exists(file("emp/datempre.cdx")));
    EXPECT_EQ(indexMark("emp/datempre.dbf") & 0x01, 0);
    EXPECT_EQ(rows("emp/datempre.dbf", {"CODIGO"}).size(), 2u);
}

// The disk fills up in the folder of the old table: the copy fails and says so, and the old table stays.
TEST_F(Restructure, ACopyThatFailsIsToldAndLeavesTheOldTable) {
    auto before = readBytes(file("emp/datempre.dbf"));
    {
        // DiskFull mode on the emp folder lasts only for this block, so the checks after it read
        // the disk normally.
        kxtest::PowerCut full(root / "emp", 0, kxtest::PowerCut::Mode::DiskFull);
        MODDATAEMP();
    }
    // errorCode holds 112 once the copy fails, and the old bytes are intact.
    EXPECT_EQ(errorCode, 112);
    EXPECT_EQ(readBytes(file("emp/datempre.dbf")), before);
    EXPECT_EQ(db::workspace().numberOf("datempre"), 0);
}

// The power cut after each sync of the step: the table is then the old one or the new one, and its index
// (the template's, or the old table's) matches it.
TEST_F(Restructure, APowerCutLeavesTheOldTableOrTheNewOneWithAMatchingIndex) {
    // Before every run, removes both index files and rewrites both tables, giving the template two
    // tags and the old table one, so each cut starts from the same state.
    const auto prepare = [this] {
        for (const char* index : {"tmp/datempre.cdx", "emp/datempre.cdx"})
            std::filesystem::remove(file(index));
        makeTable("tmp/datempre.dbf", kNewShape, {{Value::string("ZZZ"), Value::string("otra vez")}}, {},
                  {{"CODIGO", "CODIGO"}, {"NOMBRE", "UPPER(NOMBRE)"}});
        makeTable("emp/datempre.dbf", kOldShape,
                  {{Value::string("0001"), Value::string("Primera")},
                   {Value::string("0002"), Value::string("Borrada")},
                   {Value::string("0003"), Value::string("Tercera")}},
                  {2}, {{"CODIGO", "CODIGO"}});
    };
    const auto table = [this] { return kxtest::checkedTable(at("emp\\datempre.dbf")); };
    prepare();
    const kxtest::CheckedTable before = table();
    MODDATAEMP();
    const kxtest::CheckedTable after = table();
    // The uncut run must change the rows; otherwise a state after a cut could equal both, and the
    // check below would prove nothing.
    ASSERT_NE(before.rows, after.rows);
    // Runs prepare and MODDATAEMP once for each sync point, cutting power there, then reads the
    // table. The cut's index argument is not used.
    kxtest::forEveryPowerCut(
        root.path(), prepare, [] { MODDATAEMP(); },
        [&](int) {
            const kxtest::CheckedTable now = table();
            EXPECT_TRUE(now.rows == before.rows || now.rows == after.rows) << now.rows.size() << " rows";
        });
}

}  // namespace
}  // namespace kx::app
