// Button bars, picture buttons and the message bar around a window's client area.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/menu/menu_tracker.h"
#include "tests/support/manual_clock.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Frames here are 480 by 640. The rectangles below show a client area 456 tall and 634 wide.
std::shared_ptr<TMdiFrame> newFrame(std::shared_ptr<TMenu> menu = nullptr) {
    auto frame = std::make_shared<TMdiFrame>();
    frame->New(0, 0, 480, 640, "Principal", std::move(menu));
    return frame;
}

// Buttons on the bar are 25 wide and 27 tall. nMode picks the place, as the tests below show: 1
// top, 2 left, 3 right, 4 bottom, 5 floating.
std::shared_ptr<TBar> newBar(TWindow& window, int nMode) {
    auto bar = std::make_shared<TBar>();
    bar->New(&window, 25, 27, true, nMode);
    return bar;
}

TEST(Bar, BarsOnEverySideAndTheMessageBarLeaveTheClientTheRest) {
    auto frame = newFrame();
    auto top = newBar(*frame, 1);
    auto left = newBar(*frame, 2);
    auto right = newBar(*frame, 3);
    auto bottom = newBar(*frame, 4);
    auto msg = std::make_shared<TMsgBar>();
    msg->New(frame.get(), "Listo");
    // The message bar's height is read back from the bar itself, so the expected rectangles are
    // built from m.
    int m = msg->nHeight();
    EXPECT_EQ(frame->oBar, top);
    EXPECT_EQ(frame->oLeft, left);
    EXPECT_EQ(frame->oRight, right);
    EXPECT_EQ(frame->oBottom, bottom);
    // A bar is its button size plus 3 pixels on each side. A top bar is 27 + 6 = 33 tall, and a
    // side bar is 25 + 6 = 31 wide.
    EXPECT_EQ(top->GetCoors(), (Rect{0, 0, 33, 634}));
    // The message bar takes the very bottom, and the bottom bar sits above it. The side bars fill
    // the height between the top bar and the bottom bar.
    EXPECT_EQ(msg->GetRect(), (Rect{456 - m, 0, 456, 634}));
    EXPECT_EQ(bottom->GetRect(), (Rect{456 - m - 33, 0, 456 - m, 634}));
    EXPECT_EQ(left->GetRect(), (Rect{33, 0, 456 - m - 33, 31}));
    EXPECT_EQ(right->GetRect(), (Rect{33, 603, 456 - m - 33, 634}));
    // The client gets what is left: from 33 down to 456 - m - 33, and from 31 across to 603.
    EXPECT_EQ(frame->oWndClient()->GetRect(), (Rect{33, 31, 456 - m - 33, 603}));

    // A hidden bar gives its room back when the window lays out again.
    left->Hide();
    frame->Resize();
    EXPECT_EQ(frame->oWndClient()->GetRect(), (Rect{33, 0, 456 - m - 33, 603}));
}

TEST(Bar, ButtonsLieEndToEndWithAGapBeforeEachGroupAndTheWindowsBarCanBeSwapped) {
    auto frame = newFrame();
    auto bar = newBar(*frame, 1);
    std::vector<std::shared_ptr<TBtnBmp>> buttons;
    // Only the third button starts a group.
    for (bool group : {false, false, true}) {
        auto button = std::make_shared<TBtnBmp>();
        button->NewBar(*bar, {.lGroup = group});
        buttons.push_back(button);
    }
    // Buttons sit 3 pixels in and lie end to end, from 3 to 28 and then from 28 to 53. The group
    // button starts 8 pixels later, at 61.
    EXPECT_EQ(buttons[0]->GetRect(), (Rect{3, 3, 30, 28}));
    EXPECT_EQ(buttons[1]->GetRect(), (Rect{3, 28, 30, 53}));
    EXPECT_EQ(buttons[2]->GetRect(), (Rect{3, 61, 30, 86}));
    auto side = newBar(*frame, 2);
    auto button = std::make_shared<TBtnBmp>();
    button->NewBar(*side, {});
    // The first button on a side bar takes the same place, 3 pixels in from both edges.
    EXPECT_EQ(button->GetRect(), (Rect{3, 3, 30, 28}));

    // Another bar takes the window's top place, as the dark look does with its favourites bar.
    auto other = std::make_shared<TBar>();
    // A new top-mode bar becomes the frame's oBar at once. Swapping back is done by assigning oBar
    // and hiding or showing the two bars before a Resize.
    other->New(frame.get(), 40, 40, true, 1);
    EXPECT_EQ(frame->oBar, other);
    bar->Hide();
    frame->oBar = bar;
    other->Hide();
    bar->Show();
    frame->Resize();
    // The client starts below the 33-pixel bar, then below the other bar at 46 (40 + 6).
    EXPECT_EQ(frame->oWndClient()->GetRect().top, 33);
    frame->oBar = other;
    bar->Hide();
    other->Show();
    frame->Resize();
    EXPECT_EQ(frame->oWndClient()->GetRect().top, 46);
}

TEST(Bar, AComboBoxTakesItsPlaceAmongTheButtonsAndAFloatingBarIsAsLongAsItsButtons) {
    auto frame = newFrame();
    auto bar = newBar(*frame, 1);
    std::make_shared<TBtnBmp>()->NewBar(*bar, {});
    rt::Value choice = rt::Value::string("Uno");
    auto combo = std::make_shared<TComboBox>();
    combo->New(0, 0, SetGetBlock(choice), {"Uno", "Dos"}, bar.get(), 100, 21);
    auto after = std::make_shared<TBtnBmp>();
    after->NewBar(*bar, {});
    // The combo follows the first button with no gap, from 28 to 128 for its width of 100. It runs
    // from 6 to 27 down for its height of 21, and the next button starts right after it, at 128.
    EXPECT_EQ(combo->GetRect(), (Rect{6, 28, 27, 128}));
    EXPECT_EQ(after->GetRect(), (Rect{3, 128, 30, 153}));

    auto floating = newBar(*frame, 5);
    floating->Move(100, 200, -1, -1);
    std::make_shared<TBtnBmp>()->NewBar(*floating, {});
    std::make_shared<TBtnBmp>()->NewBar(*floating, {});
    frame->Resize();
    // The floating bar is as long as its two buttons plus margins (2 * 25 + 6 = 56) and as tall as
    // a top bar (33).
    EXPECT_EQ(floating->GetRect(), (Rect{100, 200, 133, 256}));
    // A floating bar does not take the frame's top place.
    EXPECT_NE(frame->oBar, floating);
}

TEST(BtnBmp, ClicksRunTheActionUnlessTheConditionSaysNoAndAPopUpTakesTheActionsPlace) {
    MenuBuilder builder;
    builder.Begin();
    builder.Item("&Archivo");
    auto frame = newFrame(builder.End());
    auto bar = newBar(*frame, 1);
    std::vector<std::string> ran;
    bool allowed = false;
    int nextId = 901;  // ids of their own: the bar's position numbers are taken in the window
    // Each button gets a fresh id, so the script can hover over it and click it by that id.
    auto make = [&](BtnBmpSpec desc) {
        auto button = std::make_shared<TBtnBmp>();
        button->NewBar(*bar, std::move(desc));
        button->nId = nextId++;
        return button;
    };
    auto nuevo =
        make({.bAction = [&] { ran.push_back("nuevo"); }, .cMsg = "Crea una ficha", .cPrompt = "&Nuevo"});
    // bWhen starts false, so borrar is disabled and the first click on it does nothing.
    auto borrar = make({.bAction = [&] { ran.push_back("borrar"); }, .bWhen = [&] { return allowed; }});
    MenuBuilder options(true);
    options.Begin();
    options.Item("&Imprimir", {.bAction = [&] { ran.push_back("imprimir"); }});
    // A click on a button that has a pop-up opens the menu instead of running bAction, so "never"
    // must not appear in ran.
    auto listar = make({.bAction = [&] { ran.push_back("never"); }, .oPopup = options.End()});
    EXPECT_FALSE(borrar->IsEnabled());  // asked when made

    auto msg = std::make_shared<TMsgBar>();
    msg->New(frame.get(), "Listo");
    std::string shown;
    Script script;
    // Hovering over nuevo puts its cMsg in the message bar, and the next step reads it there.
    script.Hover(nuevo->nId, {3, 3});
    script.Run([&] { shown = msg->GetMsg(); });
    script.Click(nuevo->nId);
    script.Click(borrar->nId);
    // Enable is called after allowed changes, so the button is enabled for the next click.
    script.Run([&] {
        allowed = true;
        borrar->Enable();
    });
    script.Click(borrar->nId);
    script.Click(listar->nId);
    script.Menu({"Imprimir"});
    script.Hold(VK_MENU).Key('N').Release(VK_MENU);  // the button's hot letter before the menu's
    script.Run([&] { frame->End(); });
    ScopedHeadless headless(std::move(script));
    frame->Activate();
    EXPECT_EQ(shown, "Crea una ficha");
    // The order is: nuevo from the click, borrar only once it was enabled, imprimir from the
    // pop-up, and nuevo again from Alt+N.
    EXPECT_EQ(ran, (std::vector<std::string>{"nuevo", "borrar", "imprimir", "nuevo"}));
}

TEST(BtnBmp, ALatchedButtonStaysDownAndKeepsItsActionText) {
    auto frame = newFrame();
    auto bar = newBar(*frame, 1);
    auto button = std::make_shared<TBtnBmp>();
    // lPressed makes the button start down. cAction and cResName1 are kept as they were given.
    button->NewBar(*bar, {.cResName1 = "NUEVO", .cAction = "Nuevo()", .lPressed = true});
    EXPECT_TRUE(button->lDrawnPressed());
    EXPECT_EQ(button->cAction, "Nuevo()");
    EXPECT_EQ(button->cResName1, "NUEVO");
    button->SetPressed(false);
    EXPECT_FALSE(button->lDrawnPressed());
}

TEST(MsgBar, ShowsMessagesItsDefaultTheDateInItsFormatAndTheClock) {
    // The manual clock fixes the current time, so the date text is known in advance.
    kxtest::ManualClock clock;
    ScopedHeadless headless;
    MenuBuilder builder;
    builder.Begin();
    builder.Item("&Archivo", {.cMsg = "Ficheros"});
    builder.Begin();
    builder.Item("&Salir", {.cMsg = "Termina"});
    builder.End();
    auto frame = newFrame(builder.End());
    auto msg = std::make_shared<TMsgBar>();
    msg->New(frame.get(), "Listo", false, true, true);
    EXPECT_EQ(msg->GetMsg(), "Listo");
    // A message from the frame replaces the default text, and an empty message brings the default
    // back.
    frame->SetMsg("Copiando");
    EXPECT_EQ(msg->GetMsg(), "Copiando");
    frame->SetMsg("");
    EXPECT_EQ(msg->GetMsg(), "Listo");
    // The default format puts the day first, with dashes. SetDateFormat reorders it to year,
    // month, day with slashes.
    EXPECT_EQ(msg->DateText(), "15-03-2011");
    msg->SetDateFormat("yyyy/mm/dd");
    EXPECT_EQ(msg->DateText(), "2011/03/15");
    // Only the length of the clock text is checked, eight characters.
    EXPECT_EQ(msg->ClockText().size(), 8u);
}

TEST(MsgBar, ALitMenuItemShowsItsMessageUntilTheMenuCloses) {
    MenuBuilder builder;
    builder.Begin();
    builder.Item("&Archivo", {.cMsg = "Ficheros"});
    builder.Begin();
    builder.Item("&Nuevo", {.cMsg = "Crea uno"});
    builder.Item("&Salir", {.cMsg = "Termina"});
    builder.End();
    auto frame = newFrame(builder.End());
    auto msg = std::make_shared<TMsgBar>();
    msg->New(frame.get(), "Listo");
    std::vector<std::string> shown;
    auto note = [&] { shown.push_back(msg->GetMsg()); };
    Script script;
    // Alt lights the first menu item. Down opens its menu on Nuevo, and a second Down reaches
    // Salir. Two Escapes close the pop-up and then the menu bar.
    script.Key(VK_MENU).Run(note).Key(VK_DOWN).Run(note).Key(VK_DOWN).Run(note).Key(VK_ESCAPE).Key(VK_ESCAPE);
    script.Run(note).Run([&] { frame->End(); });
    ScopedHeadless headless(std::move(script));
    frame->Activate();
    // Once the menu is closed, the bar shows its default text again.
    EXPECT_EQ(shown, (std::vector<std::string>{"Ficheros", "Crea uno", "Termina", "Listo"}));
}

}  // namespace
}  // namespace kx::kit
