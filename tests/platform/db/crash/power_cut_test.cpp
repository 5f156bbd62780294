// Every rewriting operation of the table engine run again with the power cut after each of its syncs in
// turn, as SQLite's and LevelDB's crash tests do: the table then opens, its count fits its file, its index
// keeps every tag and each tag matches a fresh sort of the records, and the rows are the old or the new ones.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/db/table_commands.h"
#include "platform/db/tag_keys.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tests/platform/db/crash/table_check.h"
#include "tests/platform/os/power_cut.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

std::string nameOf(int n) {
    return "item" + std::to_string(n * 7 % 1000);
}

class PowerCutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::resetSets();
        registerEngineFunctions();
    }
    void TearDown() override {
        workspace().closeAll();
        rt::resetSets();
    }

    WorkArea& open() { return workspace().use(path, "STOCK", {.exclusive = true}); }

    // Appends row n whole (its memo text first), as APPEND FROM does.
    static void fill(WorkArea& area, int n) {
        Record image = area.blankRecord();
        Table& table = area.table();
        table.setValue(image, 0, nameOf(n));
        table.setValue(image, 1, double(n * 37 % 100));
        if (n % 4 == 0) table.setValue(image, 2, std::string(n % 9 * 30, char('a' + n % 26)));
        table.setValue(image, 3, std::string(250, char('A' + n % 26)));
        ASSERT_TRUE(area.appendRecord(image));
    }

    // A table with a memo field, every kind of tag in its production index, and some rows deleted.
    void makeTable(int rows) {
        for (const fs::directory_entry& entry : fs::directory_iterator(root.path()))
            fs::remove(entry.path());
        Table::create(path,
                      {{"NAME", 'C', 12, 0}, {"QTY", 'N', 6, 0}, {"NOTE", 'M', 10, 0}, {"PAD", 'C', 250, 0}});
        WorkArea& area = open();
        area.createTag(TagRequest{"NAME", "UPPER(NAME)", "", false, false, ""});
        area.createTag(TagRequest{"QTY", "STR(QTY,6)", "QTY > 10", false, false, ""});
        area.createTag(TagRequest{"KIND", "LEFT(NAME,5)", "", true, false, ""});
        area.createTag(TagRequest{"QTYDOWN", "QTY", "", false, true, ""});
        for (int n = 1; n <= rows; ++n) {
            fill(area, n);
            if (n % 5 == 0) area.deleteRecord();
        }
        workspace().closeAll();
        if (alsoMake) alsoMake();
    }

    // Runs the scenario on a fresh table without a cut, and answers what it leaves.
    kxtest::CheckedTable uncut(int rows, const std::function<void()>& scenario) {
        makeTable(rows);
        scenario();
        return kxtest::checkedTable(path);
    }

    // Runs the scenario with every cut; check gets what the table holds then.
    void everyCut(int rows, const std::function<void()>& scenario,
                  const std::function<void(const kxtest::CheckedTable&)>& check) {
        kxtest::forEveryPowerCut(
            root.path(), [&] { makeTable(rows); }, scenario, [&](int) { check(kxtest::checkedTable(path)); });
    }

    kxtest::TempDataRoot root;
    std::string path = (root / "Stock.dbf").string();
    std::function<void()> alsoMake;  // further files each fresh table comes with
    const Rows noRows;
    const std::vector<std::string> allTags{"NAME", "QTY", "KIND", "QTYDOWN"};
};

bool startsWith(const Rows& rows, const Rows& prefix) {
    return rows.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), rows.begin());
}

TEST_F(PowerCutTest, AppendsWithTagsOpenLeaveTheOldRowsAndSomeOfTheNew) {
    const auto scenario = [this] {
        WorkArea& area = open();
        for (int n = 1000; n < 3500; ++n)
            fill(area, n);
        workspace().closeAll();
    };
    const Rows before = uncut(200, [] {}).rows;
    const Rows after = uncut(200, scenario).rows;
    everyCut(200, scenario, [&](const kxtest::CheckedTable& table) {
        EXPECT_TRUE(startsWith(table.rows, before));
        EXPECT_TRUE(startsWith(after, table.rows));
        EXPECT_EQ(table.tags, allTags);
    });
}

// The rows of APPEND FROM count as one change: none of them or all, however many pages of them reached the
// disk before the cut.
TEST_F(PowerCutTest, AppendFromLeavesTheOldRowsOrAllTheNew) {
    const std::string incoming = (root / "Incoming.dbf").string();
    alsoMake = [&] {
        Table::create(incoming,
                      {{"NAME", 'C', 20, 0}, {"QTY", 'N', 8, 0}, {"NOTE", 'M', 10, 0}, {"PAD", 'C', 250, 0}});
        WorkArea& area = workspace().use(incoming, "INCOMING", {.exclusive = true});
        for (int n = 1000; n < 4000; ++n)  // more rows than the pages a table keeps in memory
            fill(area, n);
        workspace().closeAll();
    };
    const auto scenario = [&] {
        appendFrom(open(), incoming);
        workspace().closeAll();
    };
    const Rows before = uncut(200, [] {}).rows;
    const Rows after = uncut(200, scenario).rows;
    ASSERT_EQ(after.size(), before.size() + 3000);
    everyCut(200, scenario, [&](const kxtest::CheckedTable& table) {
        EXPECT_TRUE(table.rows == before || table.rows == after) << table.rows.size() << " rows";
        EXPECT_EQ(table.tags, allTags);
    });
}

TEST_F(PowerCutTest, TagRebuildKeepsEveryTag) {
    const auto scenario = [this] {
        open().reindex();
        workspace().closeAll();
    };
    const Rows before = uncut(300, [] {}).rows;
    everyCut(300, scenario, [&](const kxtest::CheckedTable& table) {
        EXPECT_EQ(table.rows, before);
        EXPECT_EQ(table.tags, allTags);
    });
}

TEST_F(PowerCutTest, TheFirstTagLeavesNoIndexOrAWholeOne) {
    const auto prepare = [this] {
        makeTable(300);
        WorkArea& area = open();
        for (const std::string& tag : allTags)
            area.deleteTag(tag, "");
        workspace().closeAll();
    };
    const auto scenario = [this] {
        open().createTag(TagRequest{"NAME", "UPPER(NAME)", "", false, false, ""});
        workspace().closeAll();
    };
    kxtest::forEveryPowerCut(root.path(), prepare, scenario, [&](int) {
        const kxtest::CheckedTable table = kxtest::checkedTable(path);
        EXPECT_TRUE(table.tags.empty() || table.tags == std::vector<std::string>{"NAME"});
    });
}

TEST_F(PowerCutTest, PackLeavesTheOldTableOrThePackedOne) {
    const auto scenario = [this] {
        open().pack();
        workspace().closeAll();
    };
    const Rows before = uncut(300, [] {}).rows;
    const Rows after = uncut(300, scenario).rows;
    ASSERT_LT(after.size(), before.size());
    everyCut(300, scenario, [&](const kxtest::CheckedTable& table) {
        EXPECT_TRUE(table.rows == before || table.rows == after) << table.rows.size() << " rows";
        EXPECT_EQ(table.tags, allTags);
    });
}

TEST_F(PowerCutTest, ZapLeavesTheOldTableOrAnEmptyOne) {
    const auto scenario = [this] {
        open().zap();
        workspace().closeAll();
    };
    const Rows before = uncut(300, [] {}).rows;
    everyCut(300, scenario, [&](const kxtest::CheckedTable& table) {
        EXPECT_TRUE(table.rows == before || table.rows == noRows) << table.rows.size() << " rows";
        EXPECT_EQ(table.tags, allTags);
    });
}

TEST_F(PowerCutTest, InPlaceUpdatesThroughATagLeaveEachRowOldOrNew) {
    const auto scenario = [this] {
        WorkArea& area = open();
        area.setOrder(area.orderNamed("NAME"));
        for (int n = 1; n <= 300; n += 3) {
            if (!area.seek(seekKey(rt::Value::string(rt::upper(nameOf(n)))))) continue;
            area.put(1, double(n % 50 + 1000));
            area.put(0, nameOf(n) + "x");
            area.put(2, std::string(400, 'u'));
        }
        workspace().closeAll();
    };
    const Rows before = uncut(300, [] {}).rows;
    const Rows after = uncut(300, scenario).rows;
    everyCut(300, scenario, [&](const kxtest::CheckedTable& table) {
        ASSERT_EQ(table.rows.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(table.rows[i] == before[i] || table.rows[i] == after[i]) << table.rows[i];
        EXPECT_EQ(table.tags, allTags);
    });
}

}  // namespace
}  // namespace kx::db
