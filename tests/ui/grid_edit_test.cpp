// Editing the grid's cells: Enter and the double click by their table of conditions, the move after an
// edit, tables and arrays, the record's lock, Escape, the memo editor and an empty grid; the values are read
// back with an outside DBF reader.
#include <gtest/gtest.h>

#include "platform/db/engine.h"
#include "platform/db/lock_layout.h"
#include "platform/kit/controls/column.h"
#include "platform/rt/array.h"
#include "tests/platform/db/db_test_support.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/ui/grid_fixture.h"

namespace kx::ui {
namespace {

using rt::Value;

enum class Trigger { Enter, DoubleClick };
// Each condition changes one setting of the column or the grid: lEdit off, a bWhen that returns
// false, a bLDblClick action on the grid, or lCellBrw off for row mode.
enum class Condition { Editable, NotEditable, WhenFalse, GridDblClickAction, RowMode };

class GridEdit : public kxtest::GridTest {
  protected:
    // Starts an edit of the selected row's cell in column nCol.
    void start(Trigger eTrigger, int nCol) {
        // Enter goes through KeyDown; the double click lands at the centre of the cell's rectangle
        // and passes the row coordinate first, then the column.
        if (eTrigger == Trigger::Enter) {
            grid->KeyDown(kit::VK_RETURN, 0);
        } else {
            kit::Rect r = grid->CellRect(nCol);
            grid->LDblClick((r.top + r.bottom) / 2, (r.left + r.right) / 2, 0);
        }
    }
    // Types a new value into the cell editor and accepts it.
    void typeInEditor(const std::string& text) {
        // The keys are queued before the edit starts: control 100, the cell editor, receives the
        // text and Enter accepts it.
        headless->GetScript().Type(100, "\x01" + text).Key(kit::VK_RETURN);
    }
    // Counts the dialogs that the headless backend recorded, so the difference before and after an
    // edit shows whether an editor opened.
    int editors() {
        int count = 0;
        for (const auto& r : headless->Recordings())
            if (r.cKind == "dialog") ++count;
        return count;
    }
};

// After a written edit nEditMove chooses the move: 2 goes to the next row, 1 to the next cell, 5
// stays put. A double click on an array writes but runs no bPostEdit and does not move; a grid
// bLDblClick takes the place of the double-click edit, and Enter then edits nothing either; in row
// mode only the double click edits.
TEST_F(GridEdit, EnterAndDoubleClickFollowTheirTable) {
    struct Case {
        const char* cName;
        bool lArray;
        Trigger eTrigger;
        Condition eCondition;
        int nEditMove;
        bool lWritten;
        int nPostEdits;
        std::int64_t nRowAfter;  // the row's number in its table or array
        int nCellAfter;
        int nDblClickActions;
    } cases[] = {
        {"enter table down", false, Trigger::Enter, Condition::Editable, 2, true, 1, 2, 2, 0},
        {"enter table stay", false, Trigger::Enter, Condition::Editable, 5, true, 1, 1, 2, 0},
        {"enter table right", false, Trigger::Enter, Condition::Editable, 1, true, 1, 1, 3, 0},
        {"double table down", false, Trigger::DoubleClick, Condition::Editable, 2, true, 1, 2, 2, 0},
        {"enter array down", true, Trigger::Enter, Condition::Editable, 2, true, 1, 2, 2, 0},
        {"double array down", true, Trigger::DoubleClick, Condition::Editable, 2, true, 0, 1, 2, 0},
        {"enter not editable", false, Trigger::Enter, Condition::NotEditable, 2, false, 0, 1, 2, 0},
        {"enter when false", false, Trigger::Enter, Condition::WhenFalse, 2, false, 0, 1, 2, 0},
        {"double when false", false, Trigger::DoubleClick, Condition::WhenFalse, 2, false, 0, 1, 2, 0},
        {"double with grid action", false, Trigger::DoubleClick, Condition::GridDblClickAction, 2, false, 0,
         1, 2, 1},
        {"enter with grid action", false, Trigger::Enter, Condition::GridDblClickAction, 2, false, 0, 1, 2,
         0},
        {"enter in row mode", false, Trigger::Enter, Condition::RowMode, 2, false, 0, 1, 2, 0},
        {"double in row mode", false, Trigger::DoubleClick, Condition::RowMode, 2, true, 1, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cName);
        // An empty rows makes makeGrid build a fresh five-row array for the array cases.
        rows = Value();
        closeTables();
        if (!c.lArray) makeTable(4);
        makeGrid(c.lArray);
        grid->HiliteCell(2);
        kit::TColumn& name = *grid->aColumns[1];
        name.nEditMove = c.nEditMove;
        int postEdits = 0, dblClicks = 0;
        name.bPostEdit = [&] { ++postEdits; };
        if (c.eCondition == Condition::NotEditable) name.lEdit = false;
        if (c.eCondition == Condition::WhenFalse) name.bWhen = [] { return false; };
        if (c.eCondition == Condition::GridDblClickAction)
            grid->bLDblClick = [&](int, int, unsigned) { ++dblClicks; };
        if (c.eCondition == Condition::RowMode) grid->lCellBrw = false;
        // Keys are queued only where an editor should open; the final check that the script is
        // empty proves the editor used them and that none are left for the next case.
        if (c.lWritten) typeInEditor("Zeta");
        int before = editors();
        // Column 2 is Nombre, the cell that was highlighted.
        start(c.eTrigger, 2);
        EXPECT_EQ(editors() - before, c.lWritten ? 1 : 0);
        EXPECT_EQ(postEdits, c.nPostEdits);
        EXPECT_EQ(dblClicks, c.nDblClickActions);
        EXPECT_EQ(grid->nCell, c.nCellAfter);
        if (c.lArray) {
            EXPECT_EQ(grid->nAt, c.nRowAfter);
            // Element 2 of row 1 is the name; the written value keeps the six-character width of
            // "name 1".
            EXPECT_EQ(rows.array().at(1).array().at(2).string(), c.lWritten ? "Zeta  " : "name 1");
        } else {
            // CODE of the current row shows whether the edit moved down; NAME is then read at the
            // first record, where the edit was made.
            EXPECT_EQ(cell("CODE").string(), "000" + std::to_string(c.nRowAfter));
            db::evaluateInArea(Value::string("GRID"),
                               [] { return Value::logical(db::goTop(*db::workspace().currentArea())); });
            EXPECT_EQ(cell("NAME").string(), c.lWritten ? "Zeta        " : "name 1      ");
        }
        EXPECT_TRUE(headless->GetScript().Empty());
    }
}

TEST_F(GridEdit, EscapeWritesNothingAndMovesNowhere) {
    makeTable(3);
    makeGrid(false);
    grid->HiliteCell(2);
    int postEdits = 0;
    grid->aColumns[1]->nEditMove = 2;
    grid->aColumns[1]->bPostEdit = [&] { ++postEdits; };
    // The editor receives the text, but Escape dismisses it.
    headless->GetScript().Type(100, "\x01Zeta").Key(kit::VK_ESCAPE);
    grid->KeyDown(kit::VK_RETURN, 0);
    EXPECT_EQ(cell("NAME").string(), "name 1      ");
    EXPECT_EQ(cell("CODE").string(), "0001");
    EXPECT_EQ(postEdits, 0);
}

TEST_F(GridEdit, ARefusedLockWritesNothingAndOnlyEnterStillMoves) {
    makeTable(3);
    // A second process opens the table shared and holds an exclusive lock on one byte, so the
    // grid's record lock is refused and a retry box appears.
    kxtest::LockHolder holder;
    ASSERT_EQ(holder.send("open shared write " + tablePath()), "ok");
    // The table has its production index, so its record locks lie below the top of the lock area.
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu - 1) + " 1"), "ok");
    makeGrid(false);
    grid->HiliteCell(2);
    grid->aColumns[1]->nEditMove = 2;
    // The double click goes first and stays on 0001, so the Enter attempt also targets the locked
    // record.
    for (Trigger trigger : {Trigger::DoubleClick, Trigger::Enter}) {
        typeInEditor("Zeta");
        // Answers the retry box that the refused lock brings up.
        headless->GetScript().Key(kit::VK_RETURN);  // the message box
        start(trigger, 2);
        const auto& box = headless->Recordings().back();
        EXPECT_EQ(box.cTitle, "Reintente");
        EXPECT_NE(std::find(box.aTexts.begin(), box.aTexts.end(), "Registro en uso"), box.aTexts.end());
        // After a refused write Enter still moves down a row; a double click does not.
        EXPECT_EQ(cell("CODE").string(), trigger == Trigger::Enter ? "0002" : "0001");
    }
    db::evaluateInArea(Value::string("GRID"),
                       [] { return Value::logical(db::goTop(*db::workspace().currentArea())); });
    EXPECT_EQ(cell("NAME").string(), "name 1      ");
}

TEST_F(GridEdit, TheWriteLetsGoOnlyOfALockItTook) {
    makeTable(3);
    makeGrid(false);
    grid->HiliteCell(2);
    // Whether GRID holds a lock on its current record.
    auto lockedNow = [] {
        db::WorkArea* area = db::workspace().area("GRID");
        return area->table().recordLocked(area->recno());
    };
    // First with no lock held, where the write takes a lock and then releases it; then with a lock
    // taken beforehand, which the write leaves in place.
    for (bool heldBefore : {false, true}) {
        if (heldBefore) db::lockRecord(*db::workspace().area("GRID"));
        typeInEditor(heldBefore ? "Held" : "Free");
        grid->KeyDown(kit::VK_RETURN, 0);
        EXPECT_EQ(lockedNow(), heldBefore);
    }
    // Both edits land on the same current row, so the second value is the one left.
    EXPECT_EQ(cell("NAME").string(), "Held        ");
}

TEST_F(GridEdit, EditsReachTheFileAsOtherReadersSeeIt) {
    makeTable(2);
    makeGrid(false);
    grid->HiliteCell(2);
    // Moving right after the first edit sends the second text into Importe on the same row.
    grid->aColumns[1]->nEditMove = 1;
    typeInEditor("Zeta");
    grid->KeyDown(kit::VK_RETURN, 0);
    typeInEditor("12.25");
    grid->KeyDown(kit::VK_RETURN, 0);
    // The grid and the tables are closed first, so the outside reader sees the written file.
    grid.reset();
    closeTables();
    std::string read = kxtest::dbfreadRows(tablePath());
    EXPECT_NE(read.find(" CODE=\"0001\" NAME=\"Zeta\" AMOUNT=12.25 ACTIVE=T NOTES=\"note 1\""),
              std::string::npos)
        << read;
    // Row 2 is untouched: its amount is 2 * 1.5.
    EXPECT_NE(read.find(" CODE=\"0002\" NAME=\"name 2\" AMOUNT=3.00"), std::string::npos) << read;
}

TEST_F(GridEdit, AMemoOpensTheMemoEditorTitledWithTheHeading) {
    makeTable(2);
    makeGrid(false);
    grid->HiliteCell(5);
    // The script waits for the dialog with this title; its control 100 receives the text and 101
    // confirms it.
    headless->GetScript().Type(100, " more").In("Editar: Notas").Click(101);
    grid->KeyDown(kit::VK_RETURN, 0);
    EXPECT_EQ(headless->Recordings().back().cTitle, "Editar: Notas");
    // The typed text lands before the existing note.
    EXPECT_EQ(cell("NOTES").string(), " morenote 1");
}

TEST_F(GridEdit, ALogicalCellWithTheDropDownEditsAsSiOrNo) {
    makeTable(2);
    makeGrid(false);
    grid->lLogicDrop = true;
    grid->aColumns[3]->lEdit = true;
    grid->aColumns[3]->nEditMove = 2;
    grid->HiliteCell(4);
    std::string shown;
    // Reads the caption of the first child of the other open top-level window, which is the
    // drop-down editor.
    auto field = [&] {
        for (kit::TWindow* w : kit::TopLevelWindows())
            if (w != dialog.get()) shown = w->Children().front()->cCaption;
    };
    // Row 1 starts true and shows Si; Down and Enter write false, and nEditMove 2 moves to row 2,
    // which starts false, shows No, and is set true by Up.
    headless->GetScript().Run(field).Key(kit::VK_DOWN).Key(kit::VK_RETURN);
    grid->KeyDown(kit::VK_RETURN, 0);
    EXPECT_EQ(shown, "Si");
    headless->GetScript().Run(field).Key(kit::VK_UP).Key(kit::VK_RETURN);
    grid->KeyDown(kit::VK_RETURN, 0);
    EXPECT_EQ(shown, "No");
    db::evaluateInArea(Value::string("GRID"),
                       [] { return Value::logical(db::goTop(*db::workspace().currentArea())); });
    EXPECT_FALSE(cell("ACTIVE").asLogical());
    db::evaluateInArea(Value::string("GRID"),
                       [] { return Value::logical(db::skip(*db::workspace().currentArea())); });
    EXPECT_TRUE(cell("ACTIVE").asLogical());
}

TEST_F(GridEdit, AnEmptyGridOpensNoEditor) {
    makeTable(0);
    makeGrid(false);
    grid->HiliteCell(2);
    grid->KeyDown(kit::VK_RETURN, 0);
    // The click aims inside the selected row and inside the Nombre cell.
    grid->LDblClick(grid->SelectedRowRect().top + 2, grid->CellRect(2).left + 5, 0);
    EXPECT_TRUE(headless->Recordings().empty());
}

TEST_F(GridEdit, AHeaderDoubleClickOrdersTheGridAndEditsNothing) {
    makeTable(3);
    // Order 0 puts the table in natural order, so the header click's switch to order 1 can be
    // seen.
    db::evaluateInArea(Value::string("GRID"), [] { return Value::logical(db::setOrder(Value::integer(0))); });
    makeGrid(false);
    // Half a row height down falls on the header; column 1 is Codigo, the only column with cOrder
    // set.
    grid->LDblClick(grid->nRowHeight() / 2 + 2, grid->CellRect(1).left + 5, 0);
    EXPECT_TRUE(headless->Recordings().empty());
    EXPECT_EQ(db::workspace().area("GRID")->orderNumber(), 1u);
}

TEST_F(GridEdit, KeysReachTheGridsActionAndThenTheSeek) {
    makeTable(12);
    makeGrid(false);
    std::vector<unsigned> seen;
    grid->bKeyChar = [&](unsigned nKey, unsigned) {
        seen.push_back(nKey);
        return false;  // what it answers does not stop the seek
    };
    for (char c : std::string("0011"))
        grid->KeyChar(static_cast<unsigned char>(c), 0);
    // Each character has gone through KeyChar, and Enter ends the typed seek key.
    grid->KeyChar(kit::VK_RETURN, 0);
    EXPECT_EQ(seen, (std::vector<unsigned>{'0', '0', '1', '1'}));
    // The seek lands on the row whose CODE is 0011.
    EXPECT_EQ(cell("CODE").string(), "0011");
}

}  // namespace
}  // namespace kx::ui
