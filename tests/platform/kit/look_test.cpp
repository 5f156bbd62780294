// The look hook: what windows take from it in the house look and in the classic look, with and without a
// provider.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/look.h"

namespace kx::kit {
namespace {

// Installs a provider for the test's lifetime.
class ScopedLook {
  public:
    // The provider in force before is kept and put back on destruction, so one test's provider
    // does not reach the next.
    explicit ScopedLook(LookProvider provider) : previous_(SetLookProvider(std::move(provider))) {}
    ~ScopedLook() { SetLookProvider(std::move(previous_)); }

  private:
    LookProvider previous_;
};

TEST(Look, WithoutAProviderTheHouseLookAndItsDefaultListLookAnswer) {
    EXPECT_FALSE(LookIsClassic());
    ListLook look = CurrentListLook();
    EXPECT_EQ(look.nLineStyle, 5);
    EXPECT_EQ(look.nClrBackHead, 13292503u);
    EXPECT_EQ(look.nClrPane, 15396845u);
    EXPECT_EQ(look.nClrBackFocus, 8750724u);
    EXPECT_EQ(look.nClrForeFocus, 16777215u);
    EXPECT_TRUE(look.lAlterClr);
    EXPECT_EQ(look.nHLine, 5);
    // Without a provider there is no house picture.
    EXPECT_EQ(HouseBackground(), nullptr);
    // In the house look, a dialog keeps kHouseDialogColour even when the caller passes 0x00FF00.
    EXPECT_EQ(TDialog::NewInMemory(0, 0, 10, 10, "Ficha")->nClrPane, kHouseDialogColour);
    EXPECT_EQ(
        TDialog::New(0, 0, 10, 10, "Ficha", std::nullopt, 0, false, std::nullopt, 0, 0x00FF00)->nClrPane,
        kHouseDialogColour);
}

TEST(Look, TheClassicLookTakesSystemColoursForListsAndTheCallersForDialogs) {
    ListLook house;
    house.nClrPane = 0x123456;
    // This provider answers classic and also offers a list look and a picture. The list look
    // checked below comes from system colours, and HouseBackground stays null even though a
    // picture is offered.
    ScopedLook classic({.lClassic = [] { return true; },
                        .houseListLook = [house] { return house; },
                        .background = [] { return Image::Blank(4, 4, 0xFF); }});
    ListLook look = CurrentListLook();
    EXPECT_EQ(look.nLineStyle, 3);
    EXPECT_EQ(look.nClrBackHead, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(look.nClrBackFocus, GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(look.nClrForeFocus, GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_FALSE(look.lAlterClr);
    EXPECT_EQ(look.nHLine, 0);
    EXPECT_EQ(HouseBackground(), nullptr);
    // In the classic look, the caller's pane colour is kept.
    EXPECT_EQ(
        TDialog::New(0, 0, 10, 10, "Ficha", std::nullopt, 0, false, std::nullopt, 0, 0x00FF00)->nClrPane,
        0x00FF00u);
}

TEST(Look, TheHousePictureShowsBehindDialogsAndLabelsThatLetItThrough) {
    // Only a background is given, so the house look stays and its picture is used.
    ScopedLook house({.background = [] { return Image::Blank(8, 8, Rgb(0, 0, 255)); }});
    headless::ScopedHeadless headless;
    auto dialog = TDialog::NewInMemory(0, 0, 100, 200, "Ficha", nullptr, true, WS_POPUP);
    auto through = std::make_shared<TSay>();
    through->New(10, 10, Text(""), dialog.get(), "", nullptr, false, false, false, true, 0, 0x00FF00, 50, 20);
    auto own = std::make_shared<TSay>();
    own->New(40, 10, Text(""), dialog.get(), "", nullptr, false, false, false, true, 0, 0x00FF00, 50, 20);
    // With lFondo false, this label paints its own pane colour instead of letting the picture
    // through.
    own->lFondo = false;
    std::shared_ptr<Image> shot;
    // bStart runs once the dialog is up. The snapshot is taken there, and End lets Activate
    // return.
    dialog->bStart = [&] {
        shot = headless->Snapshot(*dialog);
        dialog->End();
    };
    dialog->Activate();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->PixelAt(150, 80), Rgb(0, 0, 255));  // the dialog
    // (20, 15) lies in the first label, placed at 10, 10 and 50 x 20. (20, 45) lies in the second,
    // placed 30 pixels lower.
    EXPECT_EQ(shot->PixelAt(20, 15), Rgb(0, 0, 255));   // a label that lets it through
    EXPECT_EQ(shot->PixelAt(20, 45), 0x00FF00u);        // a label with its own colours
}

}  // namespace
}  // namespace kx::kit
