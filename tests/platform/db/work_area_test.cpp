/*
 * Tests WorkArea and Workspace over real table files in a temporary root. It covers record
 * movement with and without hidden deleted rows, field writes with their checks and lock rules,
 * reads through the table's buffer, PACK and ZAP, aliases and area numbers, relations, and
 * failures to open or create. Failures are compared as strings from `genCodeOf`, which joins an
 * EngineError's generic code and system code with a slash. Most tests build a table with
 * `makeTable`, open it through the fixture's Workspace and check recno, bof, eof or values after
 * each step.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/db/engine_error.h"
#include "platform/db/workspace.h"
#include "tests/support/temp_data_root.h"

namespace kx::db {
namespace {

// Only EngineError is caught; any other exception leaves the test.
std::string genCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EngineError& error) {
        return std::to_string(int(error.genCode())) + "/" + std::to_string(error.osCode());
    }
    return "none";
}

class WorkAreaTest : public ::testing::Test {
  protected:
    // A table of five rows, NUM = recno; rows 2 and 4 deleted when asked.
    std::string makeTable(const std::string& name, bool deleteSome) {
        std::string path = (root / name).string();
        Table::create(path, {{"NUM", 'N', 5, 0}, {"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}});
        WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
        for (int i = 1; i <= 5; ++i) {
            EXPECT_TRUE(area.appendBlank());
            area.put(0, double(i));
            area.put(1, std::string("row") + std::to_string(i));
            // The deletion marks the row just appended.
            if (deleteSome && i % 2 == 0) area.deleteRecord();
        }
        workspace.closeCurrent();
        return path;
    }

    kxtest::TempDataRoot root;
    Workspace workspace;
};

TEST_F(WorkAreaTest, MovementHonoursSetDeletedAndTheEnds) {
    std::string path = makeTable("moves.dbf", true);
    WorkArea& area = workspace.use(path, std::nullopt, {});
    struct Step {
        const char* what;
        std::function<void()> move;
        std::uint32_t recno;
        bool bof, eof;
    };
    // Sets the deleted setting before running the steps; each step starts where the previous one
    // left the area.
    auto check = [&](const std::vector<Step>& steps, bool hideDeleted) {
        workspace.settings().deleted = hideDeleted;
        for (const Step& step : steps) {
            step.move();
            EXPECT_EQ(area.recno(), step.recno) << step.what << " deleted " << hideDeleted;
            EXPECT_EQ(area.bof(), step.bof) << step.what;
            EXPECT_EQ(area.eof(), step.eof) << step.what;
        }
    };
    // Moving past record 5 gives recno 6 with eof, and a further skip stays there. Skipping back
    // from the end returns to 5, skipping before the top stays on 1 with bof, and goTo(0) lands at
    // end of file.
    check({{"top", [&] { area.goTop(); }, 1, false, false},
           {"skip", [&] { area.skip(); }, 2, false, false},
           {"skip 3", [&] { area.skip(3); }, 5, false, false},
           {"past end", [&] { area.skip(); }, 6, false, true},
           {"at end", [&] { area.skip(); }, 6, false, true},
           {"back from end", [&] { area.skip(-1); }, 5, false, false},
           {"bottom", [&] { area.goBottom(); }, 5, false, false},
           {"top then back", [&] { area.goTop(), area.skip(-1); }, 1, true, false},
           {"goto 0", [&] { area.goTo(0); }, 6, false, true}},
          false);
    // Skips pass over rows 2 and 4 in both directions, yet goTo(4) still lands on a deleted row.
    // From 4, skip(-2) passes over 3 and ends on 1, and skip(0) clears bof.
    check({{"top", [&] { area.goTop(); }, 1, false, false},
           {"skip over 2", [&] { area.skip(); }, 3, false, false},
           {"skip over 4", [&] { area.skip(); }, 5, false, false},
           {"back over 4", [&] { area.skip(-1); }, 3, false, false},
           {"goto deleted", [&] { area.goTo(4); }, 4, false, false},
           {"skip -2", [&] { area.skip(-2); }, 1, false, false},
           {"skip -1 at top", [&] { area.skip(-1); }, 1, true, false},
           {"skip 0", [&] { area.skip(0); }, 1, false, false}},
          true);
    // The count includes deleted rows whatever the setting.
    EXPECT_EQ(area.recordCount(), 5u);
}

TEST_F(WorkAreaTest, EmptyOrAllHiddenTableIsAtBothEnds) {
    std::string path = (root / "empty.dbf").string();
    Table::create(path, {{"A", 'C', 1, 0}});
    WorkArea& area = workspace.use(path, std::nullopt, {});
    // On an empty table goTop sets both ends, and recno is one past the count of zero.
    area.goTop();
    EXPECT_TRUE(area.bof());
    EXPECT_TRUE(area.eof());
    EXPECT_EQ(area.recno(), 1u);
    // The blank value of a one-wide text field is a single space.
    EXPECT_EQ(owned(area.get(0)), FieldValue(std::string(" ")));
    area.put(0, std::string("x"));  // no record: nothing written
    EXPECT_EQ(area.recordCount(), 0u);
}

TEST_F(WorkAreaTest, FieldWritesConvertCheckAndPersist) {
    std::string path = makeTable("fields.dbf", false);
    {
        WorkArea& area = workspace.use(path, "F", {.exclusive = true});
        area.goTo(3);
        area.put(2, std::string(1000, 'm'));
        // 123456 needs six digits but NUM is five wide; a number written to the text field fails
        // too. NUM still reads 3 after the failed write.
        EXPECT_EQ(genCodeOf([&] { area.put(0, 123456.0); }), "34/0");
        EXPECT_EQ(genCodeOf([&] { area.put(1, 5.0); }), "33/0");
        EXPECT_EQ(owned(area.get(0)), FieldValue(3.0));
        // Text longer than NAME's eight places is cut, as the reread shows.
        area.put(1, std::string("a much longer name"));
        workspace.closeAll();
    }
    WorkArea& area = workspace.use(path, "F", {});
    area.goTo(3);
    // fieldIndex matches the name regardless of case.
    EXPECT_EQ(owned(area.get(area.fieldIndex("name").value())), FieldValue(std::string("a much l")));
    EXPECT_EQ(owned(area.get(2)), FieldValue(std::string(1000, 'm')));
    // Shared use: writes need the record's lock; read-only use refuses them.
    EXPECT_EQ(genCodeOf([&] { area.put(0, 1.0); }), "38/0");
    ASSERT_TRUE(area.lockRecord());
    area.put(0, 7.0);
    // PACK rewrites the whole table: only in exclusive use, whatever is locked.
    EXPECT_EQ(genCodeOf([&] { area.pack(); }), "37/0");
    ASSERT_TRUE(area.lockFile());
    EXPECT_EQ(genCodeOf([&] { area.pack(); }), "37/0");
    area.unlockAll();
    workspace.closeAll();
    WorkArea& readOnly = workspace.use(path, "R", {.readOnly = true});
    readOnly.goTo(3);
    EXPECT_EQ(owned(readOnly.get(0)), FieldValue(7.0));
    // Read-only use grants the record lock but still refuses the write.
    ASSERT_TRUE(readOnly.lockRecord());
    EXPECT_EQ(genCodeOf([&] { readOnly.put(0, 1.0); }), "39/0");
}

// In exclusive use fields are read where the record lies in the table's buffer: moves out of order, pages
// leaving memory, records across two pages and writes between the reads all leave each read the file's value.
TEST_F(WorkAreaTest, ReadsFromTheBufferFollowMovesWritesAndEvictions) {
    std::string path = (root / "wide.dbf").string();
    Table::create(path, {{"NAME", 'C', 250, 0}, {"NUM", 'N', 10, 0}});
    const std::uint32_t rows = 4000;  // 1 MB: more than the buffer's pages hold
    // Indexed by record number, so slot 0 stays unused.
    std::vector<double> expected(rows + 1);
    WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
    for (std::uint32_t recno = 1; recno <= rows; ++recno) {
        ASSERT_TRUE(area.appendBlank());
        area.put(1, expected[recno] = recno);
    }
    // A fixed seed makes every run take the same 20000 steps.
    std::mt19937 random(5);
    area.goTop();
    for (int step = 0; step < 20000; ++step) {
        // About one step in ten jumps to a random record, one rewrites NUM, one writes NAME in the
        // same record, and the rest move forward.
        int choice = int(random() % 10);
        if (choice == 0) {
            area.goTo(1 + random() % rows);
        } else if (choice == 1) {
            area.put(1, expected[area.recno()] = double(random() % 100000));
        } else if (choice == 2) {
            area.put(0, std::string("x"));
        } else {
            // From the last record it moves back by up to 49, so end of file is never reached; a
            // draw of 0 leaves it in place.
            area.skip(area.recno() == rows ? -long(random() % 50) : 1);
        }
        ASSERT_FALSE(area.eof());
        ASSERT_EQ(owned(area.get(1)), FieldValue(expected[area.recno()])) << "step " << step;
        // Record length 261: the deletion byte, 250 and 10.
        ASSERT_EQ(area.record().size(), 261u);
    }
    workspace.closeAll();
    WorkArea& reopened = workspace.use(path, std::nullopt, {});
    // Every 97th record is checked again after reopening in shared use.
    for (std::uint32_t recno = 1; recno <= rows; recno += 97) {
        reopened.goTo(recno);
        EXPECT_EQ(owned(reopened.get(1)), FieldValue(expected[recno]));
    }
}

TEST_F(WorkAreaTest, PackAndZapRewriteTheTable) {
    std::string path = makeTable("pack.dbf", true);
    WorkArea& area = workspace.use(path, std::nullopt, {.exclusive = true});
    area.pack();
    // Rows 2 and 4 are dropped, and the live rows 1, 3 and 5 are renumbered 1 to 3.
    EXPECT_EQ(area.recordCount(), 3u);
    std::vector<double> numbers;
    for (area.goTop(); !area.eof(); area.skip())
        numbers.push_back(std::get<double>(area.get(0)));
    EXPECT_EQ(numbers, (std::vector<double>{1, 3, 5}));
    area.zap();
    EXPECT_EQ(area.recordCount(), 0u);
    EXPECT_TRUE(area.eof());
}

TEST_F(WorkAreaTest, AliasesAreCaseInsensitiveAndUnique) {
    std::string first = makeTable("first.dbf", false);
    std::string second = makeTable("Second.DBF", false);
    WorkArea& a = workspace.use(first, std::nullopt, {});
    // The default alias is the file name without its extension, upper-cased.
    EXPECT_EQ(a.alias(), "FIRST");
    EXPECT_EQ(a.number(), 1);
    WorkArea& b = workspace.use(second, "other", {});
    EXPECT_EQ(b.number(), 2);
    EXPECT_EQ(workspace.currentNumber(), 2);
    EXPECT_EQ(workspace.numberOf("First"), 1);
    EXPECT_EQ(workspace.numberOf("OTHER"), 2);
    // Reusing an alias in another case is refused, and the used areas stay as they were.
    EXPECT_EQ(genCodeOf([&] { workspace.use(second, "first", {}); }), "18/0");
    EXPECT_EQ(workspace.usedNumbers(), (std::vector<int>{1, 2}));

    EXPECT_TRUE(workspace.select("first"));
    EXPECT_FALSE(workspace.select("nobody"));
    EXPECT_EQ(workspace.currentNumber(), 1);
    // evaluateIn makes area 2 current for the call and restores area 1 afterwards, also when the
    // call throws.
    int seen = workspace.evaluateIn(2, [&] { return workspace.currentArea()->number(); });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(workspace.currentNumber(), 1);
    EXPECT_THROW(workspace.evaluateIn(2, [&]() -> int { throw EngineError(GenCode::Read, "x"); }),
                 EngineError);
    EXPECT_EQ(workspace.currentNumber(), 1);

    // A failed open leaves every area as it was.
    EXPECT_EQ(genCodeOf([&] { workspace.use((root / "missing").string(), std::nullopt, {}, false); }),
              "21/2");
    EXPECT_EQ(workspace.currentArea()->alias(), "FIRST");
    // select(0) picks an unused area, here 3 since 1 and 2 are in use.
    workspace.select(0);
    EXPECT_EQ(workspace.currentNumber(), 3);
    workspace.close(1);
    EXPECT_EQ(workspace.usedNumbers(), (std::vector<int>{2}));
    workspace.closeAll();
    EXPECT_TRUE(workspace.usedNumbers().empty());
}

TEST_F(WorkAreaTest, RelationsMoveTheChildWithTheParent) {
    std::string childPath = makeTable("child.dbf", false);
    std::string parentPath = makeTable("parent.dbf", false);
    WorkArea& child = workspace.use(childPath, std::nullopt, {});
    WorkArea& parent = workspace.use(parentPath, std::nullopt, {});
    // Each parent row points at child row 6 - NUM.
    parent.setRelation({&child, "6 - NUM",
                        [&] { return RelationTarget(std::uint32_t(6 - std::get<double>(parent.get(0)))); }});
    // Moving the parent re-evaluates the relation: NUM 1 sends the child to record 5.
    parent.goTop();
    EXPECT_EQ(child.recno(), 5u);
    parent.skip(2);
    EXPECT_EQ(child.recno(), 3u);
    EXPECT_TRUE(child.found());
    parent.goBottom();
    EXPECT_EQ(child.recno(), 1u);
    parent.skip();
    // Once the parent passes its end, the child is at end of file too.
    EXPECT_TRUE(child.eof());
    workspace.close(child.number());
    parent.goTop();  // the relation into the closed area is gone
    EXPECT_TRUE(parent.relations().empty());
}

TEST_F(WorkAreaTest, OpenAndCreateFailuresCarryTheSystemCode) {
    EXPECT_EQ(genCodeOf([&] { Table::open((root / "missing.dbf").string(), {}); }), "21/2");
    // A missing file and a missing folder give different system codes; create reports under its
    // own generic code.
    EXPECT_EQ(genCodeOf([&] { Table::open((root / "nofolder" / "x.dbf").string(), {}); }), "21/3");
    EXPECT_EQ(genCodeOf([&] {
                  Table::create((root / "nofolder" / "x").string(), {{"A", 'C', 1, 0}});
              }),
              "20/3");
    std::string path = makeTable("held.dbf", false);
    auto held = Table::open(path, {.exclusive = true});
    // An exclusive hold refuses both a second open and recreating the file.
    EXPECT_EQ(genCodeOf([&] { Table::open(path, {}); }), "21/32");
    EXPECT_EQ(genCodeOf([&] { Table::create(path, {{"A", 'C', 1, 0}}); }), "20/32");
    held.reset();
    auto shared = Table::open(path, {});
    // Shared opens coexist, but an exclusive open is refused while one is held.
    EXPECT_EQ(genCodeOf([&] { Table::open(path, {}); }), "none");
    EXPECT_EQ(genCodeOf([&] { Table::open(path, {.exclusive = true}); }), "21/32");
    // A table whose memo file is missing does not open.
    shared.reset();
    std::filesystem::remove(root / "held.fpt");
    // The result matches that of a missing table file.
    EXPECT_EQ(genCodeOf([&] { Table::open(path, {}); }), "21/2");
}

TEST_F(WorkAreaTest, ProductionIndexFlagIsCleared) {
    std::string path = makeTable("flag.dbf", false);
    {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        std::fseek(file, 28, SEEK_SET);
        std::fputc(kFlagProductionIndex, file);
        std::fclose(file);
    }
    // The flag is cleared through the path alone, with no table open.
    clearProductionIndexFlag(path);
    EXPECT_EQ(Table::open(path, {})->file().layout().tableFlags, 0);
}

}  // namespace
}  // namespace kx::db
