/*
 * Tests the tooltip with a manual clock and a headless script. The script hovers over buttons,
 * advances time and checks that a tip appears only after the mouse has rested for kToolTipDelay.
 * It also checks that the tip goes away on a move to another control or on a press, that its text
 * can come from GetToolTip, and that a control without text gets none. The shown tip must be a
 * non-activating topmost window that leaves the focus on the TGet, and its picture is checked for
 * the border and background colours.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/popup.h"
#include "platform/kit/tooltip.h"
#include "tests/support/manual_clock.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// A button whose tooltip says how often it was asked for.
class CountingButton : public TButton {
  public:
    // GetToolTip is const, so the counter must be mutable to be raised on each call.
    mutable int asked = 0;
    // The number in the text depends on how often the tip was asked for. The test therefore
    // compares against asked at the moment of the check, not against a fixed count.
    std::string GetToolTip() const override { return "Pedido " + std::to_string(++asked); }
};

TEST(ToolTip, ShowsAfterTheMouseRestsWithoutTakingTheFocusAndGoesWhenItMoves) {
    // Time moves only through the script's Advance steps, so the delay boundary can be hit
    // exactly.
    kxtest::ManualClock clock;
    rt::Value name = rt::Value::string("    ");
    auto dialog = TDialog::NewInMemory(100, 100, 300, 400, "Ficha");
    auto get = std::make_shared<TGet>();
    get->New(10, 10, SetGetBlock(name), dialog.get(), 100, 20);
    auto save = std::make_shared<TButton>();
    save->New(50, 10, "Guardar", dialog.get(), nullptr, 80, 24);
    save->cToolTip = "Guarda los cambios";
    auto computed = std::make_shared<CountingButton>();
    computed->New(90, 10, "Otro", dialog.get(), nullptr, 80, 24);
    auto plain = std::make_shared<TButton>();
    plain->New(130, 10, "Sin", dialog.get(), nullptr, 80, 24);
    std::shared_ptr<Image> picture;
    // The script runs in order once the dialog is activated. The second hover comes after
    // kToolTipDelay - 1, and then another kToolTipDelay - 1 passes with no tip, although 2 *
    // kToolTipDelay - 2 has gone by since the first hover. This proves that a move restarts the
    // wait. Advance(1) then completes exactly kToolTipDelay after the last move.
    ScopedHeadless headless(Script()
                                .Hover(save->nId, {5, 5})
                                .Advance(kToolTipDelay - 1)
                                .Run([&] { EXPECT_EQ(ShownToolTip(), nullptr); })
                                .Hover(save->nId, {6, 6})  // a move starts the wait again
                                .Advance(kToolTipDelay - 1)
                                .Run([&] { EXPECT_EQ(ShownToolTip(), nullptr); })
                                .Advance(1)
                                .Run([&] {
                                    TWindow* tip = ShownToolTip();
                                    ASSERT_NE(tip, nullptr);
                                    // The caption is the button's cToolTip text.
                                    EXPECT_EQ(tip->cCaption, "Guarda los cambios");
                                    EXPECT_EQ(tip->WinClassName(), "tooltips_class32");
                                    EXPECT_TRUE(IsNonActivating(*tip));
                                    EXPECT_TRUE(tip->nExStyle & WS_EX_TOPMOST);
                                    // The TGet had the focus before activation, so this shows that
                                    // showing the tip did not take it.
                                    EXPECT_TRUE(get->HasFocus());  // the focus stays where it was
                                    // Below the mouse's point.
                                    EXPECT_GT(tip->nTop, dialog->nTop + dialog->ClientOrigin().y + 50 + 6);
                                    picture = headless->Snapshot(*tip);
                                })
                                .Hover(get->nId, {5, 5})
                                .Run([&] { EXPECT_EQ(ShownToolTip(), nullptr); })
                                .Hover(computed->nId, {5, 5})
                                .Advance(kToolTipDelay)
                                .Run([&] {
                                    ASSERT_NE(ShownToolTip(), nullptr);
                                    // The caption is compared with the counter as it stands now,
                                    // so it must be the text from the latest GetToolTip call.
                                    EXPECT_EQ(ShownToolTip()->cCaption,
                                              "Pedido " + std::to_string(computed->asked));
                                })
                                .ClickAt(computed->nId, {5, 5})  // a press sends it away
                                .Run([&] { EXPECT_EQ(ShownToolTip(), nullptr); })
                                .Hover(plain->nId, {5, 5})
                                .Advance(kToolTipDelay)
                                .Run([&] { EXPECT_EQ(ShownToolTip(), nullptr); })  // no text, no tooltip
                                .Key(VK_ESCAPE));
    // The focus is placed before activation so the check inside the script can see that it never
    // moved.
    get->SetFocus();
    // Activate runs the modal loop, which plays the script. The final Escape closes the dialog and
    // lets Activate return.
    dialog->Activate();
    ASSERT_NE(picture, nullptr);
    // The corner pixel lies on the border, which must be 0.
    EXPECT_EQ(picture->PixelAt(0, 0), 0u);                                // the thin border
    // The point one pixel in from the left and two up from the bottom lies inside the border, so
    // it shows the background colour.
    EXPECT_EQ(picture->PixelAt(1, picture->Height() - 2), kToolTipBack);  // black on light yellow
}

}  // namespace
}  // namespace kx::kit
