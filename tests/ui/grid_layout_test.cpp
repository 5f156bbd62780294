// The grid's cell moves with frozen columns, the change action after clicks, and where the cell editor and
// the row editor lie over the grid.
#include <gtest/gtest.h>

#include "platform/kit/binding.h"
#include "platform/kit/controls/bitmap.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/column.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/window.h"
#include "platform/rt/array.h"
#include "tests/ui/grid_fixture.h"

namespace kx::ui {
namespace {

using rt::Value;

// The fixture gives every test a table from makeTable(6), a grid with columns 1 and 2 frozen, and
// a change action that only counts its calls in changes. Tests read that counter to tell whether a
// move or a click ran the action.
class GridLayout : public kxtest::GridTest {
  protected:
    void SetUp() override {
        makeTable(6);
        makeGrid(false, 300);
        grid->nFreeze = 2;
        grid->bChange = [this] { ++changes; };
    }
    // The modal window the editor runs in.
    static kit::TWindow& editor() {
        // The editor window is recognised by its shape alone: an uncaptioned TDIALOG without
        // WS_CAPTION, with at least one child, whose first child is not a TWBROWSE. This keeps a
        // dialog that holds a browse from matching.
        for (kit::TWindow* w : kit::TopLevelWindows())
            if (w->cCaption.empty() && w->ClassName() == "TDIALOG" && (w->nStyle & kit::WS_CAPTION) == 0 &&
                !w->Children().empty() && w->Children().front()->WinClassName() != "TWBROWSE")
                return *w;
        // When no window matches, the throw makes the calling script step fail instead of working
        // through a dangling reference.
        throw std::runtime_error("no editor");
    }
    int changes = 0;
};

// Each case lights a cell, sets the first shown free column, moves once and checks where the cell
// and the scroll end. In "left scrolls back", cell 4 with nColPos 4 goes to cell 3 and scrolls
// column 3 back in (nColPos 3). In "right from the frozen columns", cell 2 with nColPos 4 skips
// the scrolled-out column 3 and lands on 4.
TEST_F(GridLayout, CellMovesKeepTheFrozenColumnsBehind) {
    struct Case {
        const char* cName;
        int nCell;
        int nColPos;
        bool lRight;
        int nCellAfter;
        int nColPosAfter;
    } cases[] = {
        {"left from the first free column stays", 3, 3, false, 3, 3},
        {"left inside the frozen columns", 2, 3, false, 1, 3},
        {"left from the first column stays", 1, 3, false, 1, 3},
        {"left scrolls back", 4, 4, false, 3, 3},
        {"right from the frozen columns", 2, 4, true, 4, 4},
        {"right past the edge scrolls", 4, 3, true, 5, 5},
    };
    for (const Case& c : cases) {
        // Failures are reported with the case's name.
        SCOPED_TRACE(c.cName);
        grid->HiliteCell(c.nCell);
        grid->nColPos = c.nColPos;
        // The counter is reset on each case, so the expected 1 holds even for the three cases
        // where the cell does not move: the action runs once for every move call.
        changes = 0;
        if (c.lRight)
            grid->GoRight();
        else
            grid->GoLeft();
        EXPECT_EQ(grid->nCell, c.nCellAfter);
        EXPECT_EQ(grid->nColPos, c.nColPosAfter);
        EXPECT_EQ(changes, 1);
        // nCell counts columns from 1 and aColumns from 0, so column n is aColumns[n-1]. Every
        // column except the lit one must carry lNoLite.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(grid->aColumns[static_cast<std::size_t>(n - 1)]->lNoLite, n != grid->nCell) << n;
    }
}

TEST_F(GridLayout, AClickRunsTheChangeActionOnlyWhenTheRowOrTheCellChanged) {
    // Both clicks aim inside cell 2 of the selected row, 5 and 6 pixels from its left edge. The
    // second click therefore hits the same cell as the first.
    kit::Rect name = grid->CellRect(2);
    int y = name.top + 2;
    // LButtonDown and LButtonUp take the row coordinate first, then the column.
    grid->LButtonDown(y, name.left + 5, 0);
    grid->LButtonUp(y, name.left + 5, 0);
    EXPECT_EQ(changes, 1);  // the cell
    // A second click on the cell that is already lit leaves the counter at 1.
    grid->LButtonDown(y, name.left + 6, 0);
    grid->LButtonUp(y, name.left + 6, 0);
    EXPECT_EQ(changes, 1);
    // One row height lower, in the same column, the row changes and the action runs a second time.
    grid->LButtonDown(y + grid->nRowHeight(), name.left + 6, 0);
    grid->LButtonUp(y + grid->nRowHeight(), name.left + 6, 0);
    EXPECT_EQ(changes, 2);  // the row
    // CODE now reads from the next row, which shows the click really moved the record.
    EXPECT_EQ(cell("CODE").string(), "0002");
}

TEST_F(GridLayout, TheCellEditorFillsTheCellWithTheLookupPictureBesideTheField) {
    // With no frozen columns, column 2 opens at its own place.
    grid->nFreeze = 0;
    int lookups = 0;
    // The action accepts every key and counts only '+'. The single click on the picture in the
    // script below must arrive here as that key, so lookups ends at 1.
    grid->aColumns[1]->bChange = [&](unsigned nKey, unsigned, kit::TGet&) {
        if (nKey == '+') ++lookups;
        return true;
    };
    grid->HiliteCell(2);
    kit::Rect cell = grid->CellRect(2);
    // The editor is placed in top-level coordinates: the cell rect is shifted by the grid's place
    // in its top-level window plus 1 pixel each way.
    kit::Rect inTop = grid->RectInTopLevel();
    // With h = 18 and w = 100, the picture would be 16 by 16 at the left, and the field would be
    // 82 wide starting at x 18.
    int h = cell.height(), w = cell.width();
    // The script is queued before KeyDown opens the modal editor. Its steps then run in order
    // while the editor is up, ending with Escape.
    headless->GetScript()
        .Run([&] {
            kit::TWindow& e = editor();
            EXPECT_EQ(e.GetRect(), cell.offset(inTop.left + 1, inTop.top + 1));
            // ASSERT stops the step before the children are indexed, if the count is wrong.
            ASSERT_EQ(e.Children().size(), 3u);
            EXPECT_EQ(e.Children()[0]->GetRect(), kit::Rect::fromSize(0, 0, h - 2, h - 2));
            EXPECT_EQ(e.Children()[0]->ClassName(), "TBITMAP");
            EXPECT_EQ(e.Children()[1]->GetRect(), kit::Rect::fromSize(0, h, w - h, h));
            EXPECT_EQ(e.Children()[1]->ClassName(), "TGET2");
        })
        .ClickAt(100, {2, 2})
        .Key(kit::VK_ESCAPE);
    // Return opens the editor and returns only after the queued Escape closes it.
    grid->KeyDown(kit::VK_RETURN, 0);
    EXPECT_EQ(lookups, 1);

    // Column 3 was given no key action in this test, and its editor's first child spans the whole
    // cell.
    grid->HiliteCell(3);
    cell = grid->CellRect(3);
    headless->GetScript()
        .Run([&] {
            kit::TWindow& e = editor();
            EXPECT_EQ(e.Children()[0]->GetRect(), kit::Rect::fromSize(0, 0, cell.width(), cell.height()));
        })
        .Key(kit::VK_ESCAPE);
    grid->KeyDown(kit::VK_RETURN, 0);
}

TEST_F(GridLayout, TheRowEditorPutsEachFieldOnItsShownColumnBeforeAndAfterTheFocusMoves) {
    // nColPos 4 leaves column 3 between the frozen columns and the shown ones, out of view.
    grid->nColPos = 4;  // columns 1-2 frozen, 3 scrolled out, 4-5 shown
    std::vector<Value> values(5);
    bool refuse = false;
    // The maker fills values with "v1" to "v5" and binds one TGet to each. Each get is created at
    // 0,0 and 10 by 10, so the rects checked below show the editor moved and sized them.
    auto make = [&](kit::TDialog& oDlg, std::vector<std::shared_ptr<kit::TGet>>& aGets,
                    std::shared_ptr<kit::TFont>) {
        for (std::size_t i = 0; i < aGets.size(); ++i) {
            values[i] = Value::string("v" + std::to_string(i + 1));
            aGets[i] = std::make_shared<kit::TGet>();
            aGets[i]->New(0, 0, kit::SetGetBlock(values[i]), &oDlg, 10, 10);
        }
        // Only the fifth get has a key action. The checks after Type(104) show that this gives its
        // field a picture while the focus is on it.
        aGets[4]->bChange = [](unsigned, unsigned) { return true; };
        // Whether the second get accepts follows refuse, so the script can try an accept that
        // fails.
        aGets[1]->bValid = [&] { return !refuse; };
    };
    // The expected rect of a field is its column's cell made relative to the selected row, inset 1
    // pixel at each side, with the full row height. Take a cell spanning x 120 to 200 in a row
    // starting at 20: the field runs from 101 to 179.
    auto placed = [&](int nCol) {
        kit::Rect r = grid->CellRect(nCol).offset(-grid->SelectedRowRect().left, 0);
        return kit::Rect{0, r.left + 1, grid->nRowHeight(), r.right - 1};
    };
    int h = grid->nRowHeight();
    headless->GetScript()
        .Run([&] {
            kit::TWindow& e = editor();
            const auto& kids = e.Children();
            EXPECT_EQ(kids[0]->GetRect(), placed(1));
            EXPECT_EQ(kids[1]->GetRect(), placed(2));
            EXPECT_FALSE(kids[2]->IsVisible());  // its column is scrolled out
            EXPECT_EQ(kids[3]->GetRect(), placed(4));
            EXPECT_EQ(kids[4]->GetRect(), placed(5));
        })
        .Type(104, "")
        .Run([&] {
            kit::TWindow& e = editor();
            kit::Rect r = placed(5);
            // With the focus on it, the fifth field gives up h pixels on its left and reaches the
            // cell's inner right edge.
            EXPECT_EQ(e.Children()[4]->GetRect(), kit::Rect(0, r.left + h, h, r.right));
            EXPECT_TRUE(e.Children()[5]->IsVisible());  // its lookup picture
        })
        .Type(101, "")
        .Run([&] {
            // Once the focus leaves the fifth field, the field takes back its full width and its
            // picture hides.
            EXPECT_EQ(editor().Children()[4]->GetRect(), placed(5));
            EXPECT_FALSE(editor().Children()[5]->IsVisible());
        })
        .Run([&] {
            kit::TWindow& e = editor();
            kit::TWindow* accept = nullptr;
            for (auto& kid : e.Children())
                if (kid->cCaption == "&A") accept = kid.get();
            ASSERT_NE(accept, nullptr);
            // The accept button is square, h by h, and starts 1 pixel after the last shown field.
            EXPECT_EQ(accept->GetRect(), kit::Rect::fromSize(0, placed(5).right + 1, h, h));
        })
        .Run([&] { refuse = true; })
        .Click(106)  // "&A" while a field refuses: the editor stays
        .Run([&] { refuse = false; })
        .Click(106);
    // lEditLine returns true only after the second accept closes the editor. Empty then confirms
    // every queued step ran.
    EXPECT_TRUE(grid->lEditLine(Value::arrayOf({Value(), Value(), Value(), Value(), Value()}), make));
    EXPECT_TRUE(headless->GetScript().Empty());
}

}  // namespace
}  // namespace kx::ui
