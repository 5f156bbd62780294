/*
 * Tests LDELRECORD on a five-row table ordered by NOMBRE with SET DELETED on. After the
 * confirmation dialog it deletes the row, moves the table to a row the browse can still show, and
 * tells the browse to update. The browse comes either as a ScopedBrowse, whose counters record the
 * calls, or as an rt::Class instance answering the same messages. Shared tables are deleted under
 * the row's lock, and this is checked against a second process that holds that lock.
 */
#include "tables/record_deletion.h"

#include <algorithm>
#include <filesystem>

#include "platform/db/engine.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"
#include "tables/index_tags.h"
#include "tables/table_open.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/manual_clock.h"
#include "tests/tables/tables_fixture.h"

namespace kx::tables {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;
using kxtest::cp;
using rt::Value;

// A browse over "Usuarios" by NOMBRE, scoped between its bounds when they are given.
class FakeBrowse : public ScopedBrowse {
  public:
    // Reports fixed scope bounds and counts BugUp and Refresh, so a test can check that each is
    // called once per deletion.
    FakeBrowse(Value low, Value high) : low_(std::move(low)), high_(std::move(high)) {}
    std::string cAlias() override { return "Usuarios"; }
    std::string cField() override { return "NOMBRE"; }
    Value uValue1() override { return low_; }
    Value uValue2() override { return high_; }
    void BugUp() override { ++bugUps; }
    void Refresh() override { ++refreshes; }
    int bugUps = 0;
    int refreshes = 0;

  private:
    Value low_, high_;
};

class RecordDeletion : public kxtest::TablesTest {
  protected:
    void SetUp() override {
        // With deleted rows hidden, the rows deleted beforehand and the row just deleted drop out
        // of the walk. TearDown turns the option off again.
        rt::set(rt::SetOption::Deleted, Value::logical(true));
        makeTable("Usuarios.dbf", 5);
    }
    void TearDown() override { rt::set(rt::SetOption::Deleted, Value::logical(false)); }
    // Opens the table in key order of NOMBRE, on the row "Fila <row>".
    void openOn(int row, bool lExclusive = true) {
        // The tag is built while the table is open exclusively. A shared case then closes the
        // table and reopens it shared.
        ASSERT_TRUE(LNETUSE(path("Usuarios"), {.lExclusive = true}));
        ASSERT_TRUE(LIB_INDEXDATA("NOMBRE", "", "NOMBRE"));
        if (!lExclusive) {
            db::workspace().closeCurrent();
            ASSERT_TRUE(LNETUSE(path("Usuarios")));
        }
        area()->goTo(std::uint32_t(row));
    }
    db::WorkArea* area() { return db::workspace().area("Usuarios"); }
    // Checks a row and returns to where the table stood, so the position under test is unchanged.
    bool deleted(std::uint32_t recno) {
        std::uint32_t here = area()->recno();
        area()->goTo(recno);
        bool answer = area()->deleted();
        area()->goTo(here);
        return answer;
    }
};

struct Reposition {
    const char* name;
    int rows;          // rows 1..rows of the table are kept, the others deleted beforehand
    Value low, high;   // the scope; nothing: no browse
    int row;           // the row deleted
    std::uint32_t at;  // where the table stands afterwards (rows + 1: at the end)
};

TEST_F(RecordDeletion, TheTableMovesToARowTheBrowseCanShow) {
    // Without a browse, deleting row 2 of 5 moves to 3, and deleting row 5 moves back to 4. With
    // only row 1 left, deleting it moves to 6, past the five records. Scoped to Fila 2..Fila 4,
    // deleting 3 moves to 4. Scoped to Fila 2..Fila 3, it moves back to 2. A scope of Fila 3 alone
    // ends past the records. With only the lower bound Fila 4, deleting 5 moves back to 4.
    const Reposition cases[] = {
        {"next row", 5, {}, {}, 2, 3},
        {"last row: the previous one", 5, {}, {}, 5, 4},
        {"only row: the end of an empty table", 1, {}, {}, 1, 6},
        {"scoped: next row inside the scope", 5, Value::string("Fila 2"), Value::string("Fila 4"), 3, 4},
        {"scoped: last row of the scope goes back", 5, Value::string("Fila 2"), Value::string("Fila 3"), 3,
         2},
        {"scoped: only row of the scope seeks the lower bound", 5, Value::string("Fila 3"),
         Value::string("Fila 3"), 3, 6},
        {"scoped without upper bound", 5, Value::string("Fila 4"), {}, 5, 4},
    };
    for (const Reposition& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh table and a fresh index.
        std::filesystem::remove(root / "Usuarios.cdx");
        makeTable("Usuarios.dbf", 5);
        openOn(c.row);
        for (std::uint32_t extra = std::uint32_t(c.rows) + 1; extra <= 5; ++extra) {
            area()->goTo(extra);
            area()->deleteRecord();
        }
        area()->goTo(std::uint32_t(c.row));
        FakeBrowse browse(c.low, c.high);
        ScopedHeadless headless(Script().Click(552));
        // A case without a lower bound passes no browse.
        EXPECT_TRUE(LDELRECORD(c.low.isNil() ? nullptr : &browse));
        EXPECT_TRUE(deleted(std::uint32_t(c.row)));
        EXPECT_EQ(area()->recno(), c.at);
        EXPECT_EQ(browse.bugUps, c.low.isNil() ? 0 : 1);
        EXPECT_EQ(browse.refreshes, browse.bugUps);
        db::workspace().closeAll();
    }
}

TEST_F(RecordDeletion, TheDialogShowsItsTextsAndCancellingDeletesNothing) {
    openOn(2);
    ScopedHeadless headless(Script().Click(553).Click(552));
    // The first click closes the dialog without a deletion. The second confirms, but with false as
    // the second argument the row stays, and so does the table's position.
    EXPECT_FALSE(LDELRECORD());
    EXPECT_FALSE(deleted(2));
    // Confirmed, but the caller deletes the row itself.
    EXPECT_TRUE(LDELRECORD(nullptr, false));
    EXPECT_FALSE(deleted(2));
    EXPECT_EQ(area()->recno(), 2u);
    ASSERT_EQ(headless->Recordings().size(), 2u);
    const auto& dialog = headless->Recordings()[0];
    EXPECT_EQ(dialog.cResource, "20013");
    for (const char* text :
         {"Esta opción elimina el registro activo", "Si confirma se perderá definitivamente",
          "¿ Desea eliminar el registro activo ?",  // drawn without its trailing blank

          "Ejecute la organización de ficheros cuando disponga de tiempo"})
        EXPECT_NE(std::find(dialog.aTexts.begin(), dialog.aTexts.end(), cp(text)), dialog.aTexts.end())
            << text;
}

TEST_F(RecordDeletion, ATouchScreenGetsTheLargerDialog) {
    // LISTACTIL answers true for this test only and is set back to false afterwards.
    rt::registerFunction("LISTACTIL", [](rt::Args) { return Value::logical(true); });
    openOn(2);
    ScopedHeadless headless(Script().Click(553));
    LDELRECORD();
    rt::registerFunction("LISTACTIL", [](rt::Args) { return Value::logical(false); });
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cResource, "20014");
}

TEST_F(RecordDeletion, ASharedTableIsDeletedUnderTheRowsLockAndARowHeldElsewhereStays) {
    openOn(2, false);
    ScopedHeadless headless(Script().Click(552).Click(552).Click(552));
    EXPECT_TRUE(LDELRECORD());
    EXPECT_TRUE(deleted(2));
    // No record lock is left behind after the deletion.
    EXPECT_TRUE(area()->table().lockedRecords().empty());
    kxtest::ManualClock clock;
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + path("Usuarios.dbf")), "ok");
    area()->goTo(3);
    // With a production index the row locks stand below the top of the lock range.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu - 3) + " 1"), "ok");
    EXPECT_TRUE(LDELRECORD());
    EXPECT_FALSE(deleted(3));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].cText, cp("El registro que se intenta procesar está bloqueado"));
    // At the end of the table there is no row: nothing to lock, nothing to delete.
    area()->goTo(0);
    EXPECT_TRUE(LDELRECORD());
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(RecordDeletion, StoredCodePassesABrowseObjectThatAnswersTheSameMessages) {
    openOn(3);
    std::vector<std::string> heard;
    rt::Class browseClass("TXBROWSE");
    // Each method records its message name and returns the given value, so the test sees which
    // messages LDELRECORD sends and in what order.
    auto answer = [&](const char* message, Value value) {
        browseClass.addMethod(message, [&heard, message, value](Value&, rt::Args) {
            heard.push_back(message);
            return value;
        });
    };
    answer("cAlias", Value::string("Usuarios"));
    answer("cField", Value::string("NOMBRE"));
    answer("uValue1", Value::string("Fila 2"));
    answer("uValue2", Value::string("Fila 3"));
    answer("BugUp", Value());
    answer("Refresh", Value());
    ScopedHeadless headless(Script().Click(552));
    EXPECT_TRUE(rt::callFunction("LDELRECORD", {browseClass.instantiate()}).asLogical());
    EXPECT_TRUE(deleted(3));
    // With the scope Fila 2..Fila 3 and row 3 deleted, the table moves back to row 2, as in the
    // matching scoped case above.
    EXPECT_EQ(area()->recno(), 2u);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"cAlias", "cField", "uValue1", "uValue2", "BugUp", "Refresh"}));
}

}  // namespace
}  // namespace kx::tables
