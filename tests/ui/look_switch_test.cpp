// The dark and light looks of the host's main window on a fake host: menu-bar colours, the favourites bar in
// place of the own bar with the own buttons' actions, panels, the product colour, the cover-flow child, a
// repeat that does nothing, a host without favourites, the choice kept in Usuarios, and _SETLOOK.
#include <gtest/gtest.h>

#include "foundation/registration.h"
#include "foundation/settings.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/user32_menus.h"
#include "platform/kit/window_actions.h"
#include "platform/rt/arguments.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "tests/platform/os/lock_holder.h"
#include "tests/support/fake_host.h"
#include "tests/support/picture_compare.h"
#include "tests/support/temp_data_root.h"
#include "ui/dark_look.h"
#include "ui/look_switch.h"

namespace kx::ui {
namespace {

using rt::Value;

// This window differs from a plain one only by reporting TCOVERFLOW as its class name.
class CoverFlow : public kit::TWindow {
  public:
    std::string ClassName() const override { return "TCOVERFLOW"; }
};

class LookSwitch : public ::testing::Test {
  protected:
    // Every test points CPATHSTART at a fresh temporary root, so Usuarios.dbf is created there.
    // CCODUSUARIO is defined to answer "002", which makes 002 the current user whose row keeps the
    // choice.
    LookSwitch() {
        resetLookState();
        kit::RegisterUser32MenuFunctions();
        foundation::registerFunctions();
        db::registerEngineFunctions();
        foundation::CPATHSTART(root.path().string() + "/");
        rt::define("CCODUSUARIO", [](rt::Arguments&) { return Value::string("002"); });
    }
    // Every work area is closed and the look state reset, so no table or look carries into the
    // next test.
    ~LookSwitch() override {
        db::workspace().closeAll();
        resetLookState();
    }
    // Usuarios with CODIGO C(3) (and LOOK2010 when lField), a row per code, indexed on CODIGO.
    void makeUsers(std::vector<std::string> codes, bool lField = true) {
        // Each field is described by name, type, length and decimals.
        Value fields = Value::arrayOf({Value::arrayOf(
            {Value::string("CODIGO"), Value::string("C"), Value::integer(3), Value::integer(0)})});
        if (lField)
            fields.array().push(Value::arrayOf(
                {Value::string("LOOK2010"), Value::string("L"), Value::integer(1), Value::integer(0)}));
        std::string path = (root / "Usuarios.dbf").string();
        ASSERT_TRUE(db::createTable(path, fields));
        ASSERT_TRUE(db::useArea(true, path, "U", false, false));
        for (const std::string& code : codes) {
            // One blank record is appended per code, with CODIGO written through field position 1.
            db::appendBlank();
            db::fieldPut(1, Value::string(code));
        }
        // The CODIGO tag lets stored() seek user 002 under order 1.
        db::createTag("CODIGO", "CODIGO");
        db::workspace().closeCurrent();
    }
    // LOOK2010 of user 002, nothing without the row or the field.
    Value stored() {
        std::string path = (root / "Usuarios.dbf").string();
        db::useArea(true, path, "U", true, true);
        db::setOrder(Value::integer(1));
        Value out = db::seek(Value::string("002")) ? db::fieldGet(db::fieldPos("LOOK2010")) : Value();
        db::workspace().closeCurrent();
        return out;
    }
    kxtest::TempDataRoot root;
    kit::headless::ScopedHeadless headless{kit::headless::Script()};
};

TEST_F(LookSwitch, TheDarkLookTakesTheFavouritesBarWithTheOwnButtonsActions) {
    makeUsers({"001", "002"});
    kxtest::FakeHost host;
    kit::TWindow& main = *host.oWnd;
    // The first switch returns true and reports one activation with the dark pane colour.
    EXPECT_EQ(SetBlackLook(main).asLogical(), true);
    EXPECT_TRUE(LBLACKLOOK());
    EXPECT_EQ(host.aActivated, std::vector<std::int64_t>{0x353535});
    EXPECT_EQ(main.oMenu->nClrPane, 0x353535u);
    EXPECT_EQ(main.oMenu->nClrText, 0xFFFFFFu);
    EXPECT_EQ(main.oMenu->PaneColour(), 0x353535u);
    EXPECT_EQ(main.oMenu->BarHeight(), 32);
    // The favourites bar takes oBar, while the own bar moves to oBarSec and is hidden. The panel
    // and split are hidden too.
    EXPECT_EQ(main.oBar, host.oFavorBar);
    EXPECT_EQ(host.oWnd->oBarSec, host.oOwnBar);
    EXPECT_FALSE(host.oOwnBar->IsVisible());
    EXPECT_TRUE(host.oFavorBar->IsVisible());
    EXPECT_FALSE(host.oPanel->IsVisible() || host.oSplit->IsVisible());
    // The favourites bar's second group holds items copied from the own buttons, tooltips
    // included.
    const auto& items = host.oFavorBar->aItems[1].aItems;
    EXPECT_EQ(items[0]->cToolTip, "Boton 1");
    EXPECT_EQ(items[0]->cToolTipEx, "Ayuda 1");
    // Only a message with "Alt" becomes the item's foot.
    EXPECT_EQ(items[0]->cFoot, "Nuevo registro (Alt+N)");
    EXPECT_EQ(items[1]->cFoot, "");
    EXPECT_EQ(items[2]->cFoot, "Buscar (Alt+B)");
    // Running the second item's action clicks own button 2.
    items[1]->bAction();
    EXPECT_EQ(host.aClicked, std::vector<int>{2});
    // The choice is stored as true in user 002's row.
    EXPECT_TRUE(stored().asLogical());

    // Asked again it does nothing; forced it applies again and still keeps the own bar for the light look.
    EXPECT_EQ(SetBlackLook(main).asInteger(), 0);
    EXPECT_EQ(host.aActivated.size(), 1u);
    EXPECT_TRUE(SetBlackLook(main, true, true).asLogical());
    EXPECT_EQ(host.oWnd->oBarSec, host.oOwnBar);
    EXPECT_EQ(SetBlackLook(main, false).asLogical(), false);
    EXPECT_EQ(main.oBar, host.oOwnBar);
    EXPECT_TRUE(host.oOwnBar->IsVisible());
}

TEST_F(LookSwitch, TheLightLookGivesBackTheOwnBarThePanelsAndTheProductColour) {
    makeUsers({"002"});
    kxtest::FakeHost host;
    kit::TWindow& main = *host.oWnd;
    // Three children: the first without a cover flow, the next two with one; only the first of them ends.
    std::vector<std::shared_ptr<kit::TMdiChild>> children;
    for (int n = 0; n < 3; ++n) {
        auto child = std::make_shared<kit::TMdiChild>();
        child->New(10, 10, 100, 200, "Hijo " + std::to_string(n), std::nullopt, nullptr, host.oWnd.get());
        child->oClient = n == 0 ? std::make_shared<kit::TWindow>() : std::make_shared<CoverFlow>();
        children.push_back(child);
    }
    SetBlackLook(main);
    // The dark look adds menu item 99999, and the light look removes it.
    ASSERT_NE(main.oMenu->GetMenuItem(99999), nullptr);
    EXPECT_EQ(SetBlackLook(main, false).asLogical(), false);
    EXPECT_FALSE(LBLACKLOOK());
    // The light look gives the product colour back through oColor.
    EXPECT_TRUE(rt::send(host.oColor, "LPORPRODUCTO").asLogical());
    EXPECT_EQ(rt::send(host.oColor, "NCOLORBASE").asInteger(), 0x698400);
    EXPECT_EQ(main.oMenu->GetMenuItem(99999), nullptr);
    EXPECT_EQ(main.oMenu->nClrPane, 0xFFFFFFu);
    EXPECT_EQ(main.oMenu->nClrText, 0u);
    EXPECT_EQ(main.oMenu->BarHeight(), 32);  // the height stays
    EXPECT_EQ(main.oBar, host.oOwnBar);
    EXPECT_TRUE(host.oPanel->IsVisible() && host.oSplit->IsVisible());
    EXPECT_FALSE(children[0]->lEnded());
    EXPECT_TRUE(children[1]->lEnded());
    EXPECT_FALSE(children[2]->lEnded());
    // Switching to light stores false in the row.
    EXPECT_FALSE(stored().asLogical());
}

TEST_F(LookSwitch, AHostWithoutFavouritesGetsTheLookWithoutTheBarSwap) {
    makeUsers({"002"});
    // Built with false, the host has no favourites bar. The menu still turns dark, but the own bar
    // stays in place and visible.
    kxtest::FakeHost host(false);
    EXPECT_TRUE(SetBlackLook(*host.oWnd).asLogical());
    EXPECT_EQ(host.oWnd->oBar, host.oOwnBar);
    EXPECT_TRUE(host.oOwnBar->IsVisible());
    EXPECT_EQ(host.oWnd->oMenu->nClrPane, 0x353535u);
}

TEST_F(LookSwitch, TheChoiceIsKeptOnlyInTheUsersRowWithItsField) {
    kxtest::FakeHost host;
    struct Case {
        const char* cName;
        std::vector<std::string> codes;
        bool lField;
        Value expected;
    } cases[] = {
        {"no row", {"001"}, true, Value()},
        {"no field", {"002"}, false, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cName);
        // The index is removed along with the table so each case rebuilds both from scratch.
        for (const char* ext : {"Usuarios.dbf", "Usuarios.cdx"})
            std::filesystem::remove(root / ext);
        makeUsers(c.codes, c.lField);
        resetLookState();
        EXPECT_TRUE(SetBlackLook(*host.oWnd).asLogical());
        EXPECT_TRUE(stored().isNil());
    }
    // The row locked by another program: the look changes, nothing is stored.
    for (const char* ext : {"Usuarios.dbf", "Usuarios.cdx"})
        std::filesystem::remove(root / ext);
    makeUsers({"002"});
    kxtest::LockHolder holder;
    // The holder must answer "ok" to both commands before the look is set, so the lock is surely
    // in place.
    ASSERT_EQ(holder.send("open shared write " + (root / "Usuarios.dbf").string()), "ok");
    ASSERT_EQ(holder.send("lock exclusive " + std::to_string(0x7FFFFFFEu - 1) + " 1"), "ok");
    resetLookState();
    // Three Escape keys are queued for any modal windows opened while the row is locked. The test
    // checks only the outcome.
    headless->GetScript().Key(kit::VK_ESCAPE).Key(kit::VK_ESCAPE).Key(kit::VK_ESCAPE);
    EXPECT_TRUE(SetBlackLook(*host.oWnd).asLogical());
    EXPECT_FALSE(stored().asLogical());
}

TEST_F(LookSwitch, SetLookWaitsWhileAWindowIsActivatedButAlwaysHidesTheExtendedInformation) {
    makeUsers({"002"});
    kxtest::FakeHost host;
    auto extended = kit::TDialog::NewInMemory(0, 0, 50, 50, "INFORMACIONEXTENDIDA");
    extended->Activate({.lModal = false});
    {
        kit::ActivatingGuard activating;
        // Inside an ActivatingGuard, _SETLOOK(2) returns 0 and the look stays light. The
        // extended-information dialog is hidden all the same.
        EXPECT_EQ(_SETLOOK(2), 0);
    }
    EXPECT_FALSE(LBLACKLOOK());
    EXPECT_FALSE(extended->IsVisible());
    // The dialog is shown again so the next call proves that it hides it too.
    extended->Show();
    _SETLOOK(2);
    EXPECT_TRUE(LBLACKLOOK());
    EXPECT_FALSE(extended->IsVisible());
    // Argument 2 selects the dark look and 1 the light one.
    _SETLOOK(1);
    EXPECT_FALSE(LBLACKLOOK());
}

TEST_F(LookSwitch, TheMenuBarColourAndHeightByInfo) {
    kxtest::FakeHost host;
    // SetMenuBarInfo returns 0 and sets the window's pane colour, the menu's colour and the bar
    // height together.
    EXPECT_EQ(SetMenuBarInfo(*host.oWnd, 0x102030, 40), 0);
    EXPECT_EQ(host.oWnd->nClrPaneMenuBar, 0x102030u);
    EXPECT_EQ(host.oWnd->oMenu->PaneColour(), 0x102030u);
    EXPECT_EQ(host.oWnd->oMenu->BarHeight(), 40);
}

TEST_F(LookSwitch, DarkAndLightMainWindowsMatchTheirReviewedPictures) {
    makeUsers({"002"});
    kxtest::FakeHost host;
    // Both pictures are taken inside bInit while the window is active. End closes it so Activate
    // returns.
    host.oWnd->Activate(
        "NORMAL", {.bInit = [&](kit::TWindow&) {
            for (bool dark : {true, false}) {
                SetBlackLook(*host.oWnd, dark);
                auto shot = headless->Snapshot(*host.oWnd);
                if (dark) {
                    // In the dark picture, a pixel 20 from the right edge at y 30 must be the dark
                    // pane colour.
                    EXPECT_EQ(shot->PixelAt(shot->Width() - 20, 30), 0x353535u);
                }
                EXPECT_LT(kxtest::CompareWithGolden(
                              *shot, kxtest::GoldenPicture("tests/ui/golden",
                                                           dark ? "look_dark.png" : "look_light.png")),
                          0.005);
            }
            host.oWnd->End();
        }});
}

}  // namespace
}  // namespace kx::ui
