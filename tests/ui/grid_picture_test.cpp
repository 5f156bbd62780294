// The grid as it is drawn, against reviewed pictures: frozen columns with the others scrolled, footers, a
// colour action, the lit cell focused and grey without the focus, and the cell editor open over a cell.
#include <gtest/gtest.h>

#include "platform/kit/controls/column.h"
#include "platform/kit/focus.h"
#include "platform/kit/image.h"
#include "tests/support/picture_compare.h"
#include "tests/ui/grid_fixture.h"

namespace kx::ui {
namespace {

class GridPicture : public kxtest::GridTest {
  protected:
    void SetUp() override {
        makeTable(6);
        makeGrid(false, 300, 170);
        grid->nFreeze = 1;
        grid->lFooting = true;
        grid->aColumns[0]->cFooting = "6";
        grid->aColumns[2]->cFooting = "31.50";
        grid->aColumns[2]->cPicture = "@E 9,999.99";
        // Inactive rows in red.
        grid->aColumns[3]->bClrFore = [this](int, int) -> kit::Colour {
            return cell("ACTIVE").asLogical() ? 0 : 0x0000FF;
        };
        grid->nClrBackFocus = 0xA0522D;  // a blue apart from the grey of the unfocused bar
        grid->GoDown();
        grid->HiliteCell(3);
        grid->nColPos = 3;
    }
    kit::Colour litPixel() {
        kit::Rect r = grid->CellRect(3).offset(grid->nLeft, grid->nTop);
        return snapshot()->PixelAt(r.left + 3, r.top + 3);
    }
};

TEST_F(GridPicture, FocusedAndUnfocusedMatchTheirReviewedPictures) {
    snapshot();
    grid->SetFocus();
    EXPECT_EQ(litPixel(), grid->nClrBackFocus);
    EXPECT_LT(
        kxtest::CompareWithGolden(*snapshot(), kxtest::GoldenPicture("tests/ui/golden", "grid_focused.png")),
        0.005);
    kit::ClearFocus();
    EXPECT_EQ(litPixel(), 0x808080u);
    EXPECT_LT(kxtest::CompareWithGolden(*snapshot(),
                                        kxtest::GoldenPicture("tests/ui/golden", "grid_unfocused.png")),
              0.005);
}

TEST_F(GridPicture, TheCellEditorOpenOverItsCell) {
    grid->HiliteCell(2);
    std::shared_ptr<kit::Image> shot;
    headless->GetScript()
        .Type(100, "\x01Zeta")
        .Run([&] {
            for (kit::TWindow* w : kit::TopLevelWindows())
                if (w != dialog.get()) shot = headless->Snapshot(*w);
        })
        .Key(kit::VK_ESCAPE);
    snapshot();
    grid->KeyDown(kit::VK_RETURN, 0);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Dimensions(), (kit::Size{grid->CellRect(2).width(), grid->CellRect(2).height()}));
    EXPECT_LT(kxtest::CompareWithGolden(*shot, kxtest::GoldenPicture("tests/ui/golden", "grid_editor.png")),
              0.005);
}

}  // namespace
}  // namespace kx::ui
