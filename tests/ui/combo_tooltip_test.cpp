// The combo's open list: a tooltip with an item's whole text when the list is too narrow for it, hidden on
// the 30 ms check once the mouse leaves the list and the tooltip; the combo's own tooltip; the ids of the
// bound lists.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/input.h"
#include "platform/kit/user32_windows.h"
#include "tests/support/picture_compare.h"
#include "ui/combo_box_ex.h"
#include "ui/combo_functions.h"

namespace kx::ui {
namespace {

using rt::Value;

// The one item of the three that the test expects not to fit the open list.
const std::string kLong = "Un nombre bastante largo";

class ComboTooltip : public ::testing::Test {
  protected:
    // The user32 window functions are registered before any combo is made; the two combos sit on
    // one dialog, each bound to its own entry of values.
    ComboTooltip() {
        kit::RegisterUser32WindowFunctions();
        dialog = kit::TDialog::NewInMemory(100, 100, 260, 400, "Combos");
        for (int n = 0; n < 2; ++n) {
            combos[n] = std::make_shared<TComboBoxEx>();
            combos[n]->New(10 + 40 * n, 10, kit::SetGetBlock(values[n]), {"Corto", kLong, "Otro"},
                           dialog.get(), 90, 100);
        }
    }
    // The window of the combo's list, found from the handle HWNDCOMBOLIST gives.
    kit::TWindow& list(int n) { return *kit::WindowFromHandle(HWNDCOMBOLIST(combos[n]->hWnd)); }
    // Moves the mouse to the middle of an item of the open list.
    void hover(int nItem) {
        // The item rectangle is top, left, bottom, right, so the point is built from the middle of
        // the left and right edges and of the top and bottom.
        std::array<int, 4> r = GETLBXITEMRECT(list(0).hWnd, nItem);
        kit::MouseInput(list(0), kit::WM_MOUSEMOVE, {(r[1] + r[3]) / 2, (r[0] + r[2]) / 2});
    }
    // False also when no tooltip has been made yet.
    bool tipShown() { return combos[0]->oLbx->oToolTip && combos[0]->oLbx->oToolTip->IsVisible(); }

    kit::headless::ScopedHeadless headless{kit::headless::Script()};
    std::shared_ptr<kit::TDialog> dialog;
    Value values[2] = {Value::string("Corto"), Value::string("Otro")};
    std::shared_ptr<TComboBoxEx> combos[2];
};

TEST_F(ComboTooltip, ALongItemShowsItsWholeTextUntilTheMouseLeaves) {
    // nLbxId is shared by every TComboBoxEx, so the ids given to the lists are checked relative to
    // its value here.
    int before = TComboBoxEx::nLbxId;
    std::shared_ptr<kit::Image> shot;
    headless->GetScript()
        .Type(combos[0]->nId, "")
        .Key(kit::VK_F4)
        .Run([&] {
            ASSERT_TRUE(combos[0]->oLbx);
            EXPECT_EQ(combos[0]->oLbx->nId, before + 1);
            EXPECT_EQ(combos[0]->oLbx->hWnd, list(0).hWnd);
            EXPECT_TRUE(combos[0]->GetToolTip().empty());  // the list is open
            EXPECT_TRUE(combos[0]->lOpenList);
            hover(1);
            EXPECT_FALSE(tipShown());  // it fits
            hover(2);
            ASSERT_TRUE(tipShown());
            std::array<int, 4> r = GETLBXITEMRECT(list(0).hWnd, 2);
            kit::Point corner = kit::ClientToScreen(list(0), {r[1], r[0]});
            // The expected tooltip: one pixel up and left of the item's corner on screen, as wide
            // as the text plus 7 plus 2, and as tall as the item plus 3.
            int width = combos[0]->Font()->TextExtent(kLong).cx + 7;
            EXPECT_EQ(combos[0]->oLbx->oToolTip->GetRect(),
                      kit::Rect::fromSize(corner.y - 1, corner.x - 1, width + 2, r[2] - r[0] + 3));
            EXPECT_EQ(combos[0]->oLbx->oSay->cCaption, kLong);
            shot = headless->Snapshot(*combos[0]->oLbx->oToolTip);
        })
        .FireTimer()
        .Run([&] {
            EXPECT_TRUE(tipShown());  // the mouse is still over the list
            // A point on the dialog away from the list and the tooltip; the next timer check hides
            // the tooltip.
            kit::MouseInput(*dialog, kit::WM_MOUSEMOVE, {300, 140});
        })
        .FireTimer()
        .Run([&] { EXPECT_FALSE(tipShown()); })
        .Key(kit::VK_ESCAPE)
        .Run([&] { EXPECT_EQ(combos[0]->GetToolTip(), "Corto"); })
        .Type(combos[1]->nId, "")
        .Key(kit::VK_F4)
        .Run([&] { EXPECT_EQ(combos[1]->oLbx->nId, before + 2); })
        .Key(kit::VK_ESCAPE)
        .Key(kit::VK_F4)
        .Run([&] { EXPECT_EQ(combos[1]->oLbx->nId, before + 2); })  // bound once
        .Key(kit::VK_ESCAPE)
        .Key(kit::VK_ESCAPE);
    // The scripted steps above all run inside this Activate.
    dialog->Activate();
    EXPECT_EQ(TComboBoxEx::nLbxId, before + 2);
    ASSERT_TRUE(shot);
    // One pixel of the tooltip's background, in the middle two rows from the top.
    EXPECT_EQ(shot->PixelAt(shot->Width() / 2, 2), 0xE1FFFFu);
    EXPECT_LT(kxtest::CompareWithGolden(*shot, kxtest::GoldenPicture("tests/ui/golden", "combo_tooltip.png")),
              0.005);
}

TEST(ComboFunctions, TheListOfAComboAndAWindowsStyleBits) {
    kit::headless::ScopedHeadless headless;
    // 12345 is the handle of no combo, so 0 comes back.
    EXPECT_EQ(HWNDCOMBOLIST(12345), 0u);  // no combo there
    auto dialog = kit::TDialog::NewInMemory(0, 0, 100, 100, "Estilo");
    kit::RegisterUser32WindowFunctions();
    auto combo = std::make_shared<kit::TComboBox>();
    Value value = Value::string("a");
    combo->New(0, 0, kit::SetGetBlock(value), {"a", "b"}, dialog.get(), 60, 60);
    EXPECT_EQ(HWNDCOMBOLIST(combo->hWnd), combo->ListHandle());
    std::uint32_t style = dialog->nStyle;
    // SUMARESTILO adds the bit to the window's style and leaves the other bits as they were.
    SUMARESTILO(dialog->hWnd, kit::WS_VSCROLL);
    EXPECT_EQ(dialog->nStyle, style | kit::WS_VSCROLL);
}

}  // namespace
}  // namespace kx::ui
