// Menus drawn by the kit: the bar above a window's client area and the pop-ups it opens, driven by keys,
// the mouse and a script's menu steps; accelerators; the items' states and the bar's metrics.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/control.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/help_request.h"
#include "platform/kit/input.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/menu/menu_popup.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/system_metrics.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;
using rt::literals::operator""_cp;

// A frame that notes every command it receives.
class CommandFrame : public TMdiFrame {
  public:
    // Every WParam the frame's Command gets, in arrival order; the accelerator test reads the
    // first one.
    std::vector<WParam> commands;
    // Records before forwarding to TMdiFrame::Command, so the frame still handles the command as
    // it would without the override.
    LResult Command(WParam nWParam, LParam nLParam) override {
        commands.push_back(nWParam);
        return TMdiFrame::Command(nWParam, nLParam);
    }
};

// A frame whose bar holds "Archivo" (Nuevo, Abrir greyed by its condition, a sub-menu "Recientes" with two
// files, Salir) and "Edición" (Copiar with Ctrl+K); a child window holds a get with the focus.
class MenuTest : public ::testing::Test {
  protected:
    // The looping tests call this again for each case, so it must start from scratch: it clears
    // ran and lCanOpen and builds a new bar, frame, child and get. In the builder, Begin after an
    // Item opens that item's sub-menu and End closes it; the outermost End returns the whole bar.
    void SetUp() override {
        ran.clear();
        lCanOpen = false;
        MenuBuilder menu;
        menu.Begin();
        menu.Item("&Archivo", {.cMsg = "Ficheros"});
        menu.Begin();
        menu.Item("&Nuevo", {.cMsg = "Crea uno", .bAction = [this] { ran.push_back("Nuevo"); }});
        // Abrir is greyed while bWhen returns false; because it reads lCanOpen, a test can change
        // the answer between two openings.
        menu.Item("&Abrir",
                  {.bAction = [this] { ran.push_back("Abrir"); }, .bWhen = [this] { return lCanOpen; }});
        menu.Item("&Recientes");
        menu.Begin();
        menu.Item("&1 uno.dbf", {.bAction = [this] { ran.push_back("uno"); }});
        menu.Item("&2 dos.dbf", {.bAction = [this] { ran.push_back("dos"); }});
        menu.End();
        menu.Separator();
        // Salir records nothing in ran: it ends the frame's loop.
        menu.Item("&Salir", {.bAction = [this] { frame->End(); }});
        menu.End();
        menu.Item("&Edición"_cp);
        menu.Begin();
        // FVIRTKEY | FCONTROL with 'K' makes Ctrl+K fire this item even while no menu is open.
        menu.Item("&Copiar\tCtrl+K", {.bAction = [this] { ran.push_back("Copiar"); },
                                      .nAccFlags = FVIRTKEY | FCONTROL,
                                      .nAccKey = 'K'});
        menu.End();
        // The outermost End closes the bar level and hands back the bar, which New attaches to the
        // frame.
        bar = menu.End();
        frame = std::make_shared<CommandFrame>();
        frame->New(0, 0, 480, 640, "Principal", bar);
        auto child = std::make_shared<TMdiChild>();
        child->New(10, 300, 200, 600, "Ficha", std::nullopt, nullptr, frame.get());
        get = std::make_shared<TGet>();
        get->New(10, 10, SetGetBlock(text), child.get(), 120, 21);
        // Activating the child gives the get the focus before a test starts; the key cases check
        // that it has the focus again after the menu closes.
        child->Activate();
    }

    // Runs the frame under the script, ending it when the script is done; gives what was recorded.
    std::vector<headless::Recorded> run(Script script) {
        // The end step is queued after the test's own steps, so Activate below returns once they
        // have all run.
        script.Run([this] { frame->End(); });
        ScopedHeadless headless(std::move(script));
        frame->Activate();
        return headless->Recordings();
    }

    std::vector<std::string> ran;
    bool lCanOpen = false;
    rt::Value text = rt::Value::string("     ");
    std::shared_ptr<TMenu> bar;
    std::shared_ptr<CommandFrame> frame;
    std::shared_ptr<TGet> get;
};

TEST_F(MenuTest, KeysOpenMoveAndChooseAsAUserWouldExpect) {
    struct Case {
        const char* what;
        std::function<void(Script&)> keys;
        std::vector<std::string> ran;
    };
    // Holds Alt around a letter, as a user presses Alt+letter; the comma expressions in the cases
    // then add the keys that follow.
    auto alt = [](Script& s, unsigned letter) { s.Hold(VK_MENU).Key(letter).Release(VK_MENU); };
    // Worked paths: from Nuevo, Up wraps to Salir, then goes past the separator to Recientes, then
    // to the greyed but lightable Abrir, then to Nuevo. In the Left case, R opens Recientes, Left
    // closes only its sub-menu and two Ups reach Nuevo. In the Escape case, the first Escape
    // closes the pop-up and the second leaves the bar, so N is plain typing in the get.
    const Case cases[] = {
        {"Alt+A opens Archivo, N picks Nuevo", [&](Script& s) { alt(s, 'A'), s.Key('N'); }, {"Nuevo"}},
        {"Alt+A, Enter on the first item", [&](Script& s) { alt(s, 'A'), s.Key(VK_RETURN); }, {"Nuevo"}},
        {"Up wraps round and skips the separator",
         [&](Script& s) { alt(s, 'A'), s.Key(VK_UP).Key(VK_UP).Key(VK_UP).Key(VK_UP).Key(VK_RETURN); },
         {"Nuevo"}},
        {"Right opens the sub-menu",
         [&](Script& s) { alt(s, 'A'), s.Key('R').Key(VK_DOWN).Key(VK_RETURN); },
         {"dos"}},
        {"Right on an item moves to the next entry",
         [&](Script& s) { alt(s, 'A'), s.Key(VK_RIGHT).Key(VK_RETURN); },
         {"Copiar"}},
        {"Alt alone lights the bar; Down opens it",
         [&](Script& s) { s.Key(VK_MENU).Key(VK_RIGHT).Key(VK_DOWN).Key(VK_RETURN); },
         {"Copiar"}},
        {"F10 lights the bar; a letter opens the entry",
         [&](Script& s) { s.Key(VK_F10).Key('E').Key('C'); },
         {"Copiar"}},
        {"Escape closes one level, then leaves",
         [&](Script& s) { alt(s, 'A'), s.Key(VK_ESCAPE).Key(VK_ESCAPE).Key('N'); },
         {}},
        {"Left in a sub-menu closes it only",
         [&](Script& s) { alt(s, 'A'), s.Key('R').Key(VK_LEFT).Key(VK_UP).Key(VK_UP).Key(VK_RETURN); },
         {"Nuevo"}},
    };
    // Rebuilds the fixture for each case, so one case's ran list and menu state cannot leak into
    // the next.
    for (const Case& c : cases) {
        SetUp();
        Script script;
        c.keys(script);
        // Runs after the case's keys but before run's end step: by then the menu must be closed
        // and the get must have its focus back.
        script.Run([&] {
            EXPECT_EQ(MenuTracker::Active(), nullptr) << c.what;
            EXPECT_TRUE(get->HasFocus()) << c.what;
        });
        run(std::move(script));
        EXPECT_EQ(ran, c.ran) << c.what;
    }
}

// Abrir gets help id 77 and the frame gets 5; Nuevo has none, so F1 on Nuevo falls back to the
// window's id.
TEST_F(MenuTest, F1AsksForTheLitItemsHelpIdElseTheWindowsAndLeavesTheMenuOpen) {
    bar->aItems[0]->oSubMenu->aItems[1]->nHelpId = 77;
    frame->nHelpId = 5;
    std::vector<int> asked;
    SetHelpHandler([&](int nHelpId) { asked.push_back(nHelpId); });
    Script script;
    // Abrir is greyed, so choosing it runs nothing and leaves the menu open. F1 then asks for 77,
    // Up lights Nuevo, and the second F1 asks for 5.
    script.Menu({"Archivo", "Abrir"}).Key(VK_F1).Key(VK_UP).Key(VK_F1);
    script.Run([&] { EXPECT_NE(MenuTracker::Active(), nullptr); });
    // Two Escapes close the pop-up and then leave the bar before run's end step.
    script.Key(VK_ESCAPE).Key(VK_ESCAPE);
    run(std::move(script));
    // The handler captures the local asked by reference, so it is removed before asked goes out of
    // scope.
    SetHelpHandler(nullptr);
    EXPECT_EQ(asked, (std::vector<int>{77, 5}));
}

TEST_F(MenuTest, AGreyedItemIsLitButNotRunAndItsConditionIsAskedEachTimeThePopUpOpens) {
    std::vector<bool> activeSeen;
    auto abrir = bar->aItems[0]->oSubMenu->aItems[1];
    Script script;
    script.Menu({"Archivo", "Abrir"});
    // Runs while the first opening is still shown: Abrir is inactive, yet it is lit at index 1 of
    // the pop-up.
    script.Run([&] {
        activeSeen.push_back(abrir->lActive);
        EXPECT_EQ(MenuTracker::Active()->Popups().front()->nLit, 1);
    });
    script.Key(VK_ESCAPE).Key(VK_ESCAPE);
    // Turns the condition on between the two openings; the second Menu step finds Abrir active and
    // runs it, which shows the condition was asked again.
    script.Run([&] { lCanOpen = true; });
    script.Menu({"Archivo", "Abrir"});
    run(std::move(script));
    EXPECT_EQ(activeSeen, std::vector<bool>{false});
    EXPECT_TRUE(abrir->lActive);
    EXPECT_EQ(ran, std::vector<std::string>{"Abrir"});
}

TEST_F(MenuTest, AnAcceleratorFiresFromAFocusedGetAsACommandWithOneInTheHighWord) {
    Script script;
    // The get has the focus, so this shows the accelerator still fires from inside a control.
    script.Hold(VK_CONTROL).Key('K').Release(VK_CONTROL);
    script.Key('K');  // without Ctrl it is typing
    run(std::move(script));
    EXPECT_EQ(ran, std::vector<std::string>{"Copiar"});
    int copiar = bar->aItems[1]->oSubMenu->aItems[0]->nId;
    ASSERT_FALSE(frame->commands.empty());
    // MakeLong puts the item id in the low word and 1 in the high word; an id of 1000 gives
    // 0x000103E8.
    EXPECT_EQ(frame->commands.front(), static_cast<WParam>(MakeLong(static_cast<unsigned>(copiar), 1)));
}

TEST_F(MenuTest, TheMouseOpensChoosesAndLeavesAndPopUpsAreRecorded) {
    int clicks = 0;
    // Counts clicks the get receives; the script's last click lands on it while a menu is open and
    // must not reach it.
    get->bLClicked = [&](int, int, unsigned) { ++clicks; };
    // Clicks an item of the innermost open pop-up. ItemOnScreen gives screen coordinates, and
    // subtracting the pop-up's nLeft and nTop turns them into the pop-up's own coordinates, which
    // is what MouseInput is given here.
    auto clickItem = [](int nItem) {
        TMenuPopup& popup = *MenuTracker::Active()->Popups().back();
        Rect item = popup.ItemOnScreen(nItem).offset(-popup.nLeft, -popup.nTop);
        Point inside{item.left + 5, item.top + 5};
        MouseInput(popup, WM_MOUSEMOVE, inside);
        MouseInput(popup, WM_LBUTTONDOWN, inside);
        MouseInput(popup, WM_LBUTTONUP, inside);
    };
    Script script;
    // Point (10, 5) of the bar falls on its first entry, Archivo, which opens.
    script.Run([&] { MenuBarMouseInput(*frame, WM_LBUTTONDOWN, {10, 5}); });
    script.Run([&] { clickItem(2); });  // Recientes opens its sub-menu
    script.Run([&] { clickItem(0); });  // 1 uno.dbf
    // A click outside the menu leaves it, and the window under it does not get it.
    script.Run([&] { MenuBarMouseInput(*frame, WM_LBUTTONDOWN, {10, 5}); });
    script.ClickAt(get->nId, {5, 5});
    auto recorded = run(std::move(script));
    EXPECT_EQ(ran, std::vector<std::string>{"uno"});
    EXPECT_EQ(clicks, 0);
    std::vector<std::vector<std::string>> menus;
    // Keeps only the pop-up menus, by their recorded kind and class title; in order they are
    // Archivo, Recientes, and Archivo again from the second bar click.
    for (const auto& r : recorded)
        if (r.cKind == "pop-up" && r.cTitle == "#32768") menus.push_back(r.aTexts);
    ASSERT_EQ(menus.size(), 3u);
    // Captions are recorded without their & marks, and the separator has no entry.
    EXPECT_EQ(menus[0], (std::vector<std::string>{"Nuevo", "Abrir", "Recientes", "Salir"}));
    EXPECT_EQ(menus[1], (std::vector<std::string>{"1 uno.dbf", "2 dos.dbf"}));
}

TEST_F(MenuTest, APopUpAtAPointOfAControlIsChosenByCaptionAndTheFocusStays) {
    // Built with true, the result is used as a free-standing pop-up, shown with Activate at a
    // point of a control.
    MenuBuilder builder(true);
    builder.Begin();
    builder.Item("&Modificar", {.bAction = [this] { ran.push_back("Modificar"); }});
    builder.Item("&Borrar", {.bAction = [this] { ran.push_back("Borrar"); }});
    auto popup = builder.End();
    // The right click's two coordinates go to Activate unchanged, with the get as the control they
    // belong to.
    get->bRClicked = [&](int nRow, int nCol, unsigned) { popup->Activate(nRow, nCol, get.get()); };
    Rect at;
    Script script;
    script.RightClick(get->nId, Point{20, 8});
    // Taken while the pop-up is open, so its corner can be compared with the clicked point on the
    // screen.
    script.Run([&] { at = MenuTracker::Active()->Popups().front()->GetRect(); });
    // The pop-up item is chosen by caption alone, with no bar entry first.
    script.Menu({"Borrar"});
    bool focused = false;
    script.Run([&] { focused = get->HasFocus(); });
    run(std::move(script));
    EXPECT_EQ(ran, std::vector<std::string>{"Borrar"});
    Point expected = ClientToScreen(*get, {20, 8});
    EXPECT_EQ((Point{at.left, at.top}), expected);
    EXPECT_TRUE(focused);
}

// A control that notes the keyboard menu commands offered to it and answers as told.
class HotLetterProbe : public TControl {
  public:
    // What SysCommand returns; per the cases below, a zero takes the letter, while 1 or an empty
    // value passes it on.
    LResult lAnswer;
    // Shared by all probes of a case, so its length counts how many were asked; it must be set
    // before any key arrives.
    std::vector<unsigned>* asked = nullptr;
    LResult SysCommand(unsigned nType, unsigned nLoWord) override {
        // Only SC_KEYMENU requests are noted, with the letter taken from nLoWord.
        if (nType == SC_KEYMENU) asked->push_back(nLoWord);
        return lAnswer;
    }
};

TEST_F(MenuTest, AltAndALetterIsOfferedToTheControlsUntilOneAnswersZeroBeforeTheBar) {
    struct Case {
        LResult first;
        LResult second;
        std::size_t askedTimes;
        bool menuOpened;
    };
    // Probes are asked in the order they were created, and the first zero stops the offer; only
    // when no probe answers zero does the bar open Archivo.
    const Case cases[] = {
        {1, 0, 2, false},                       // the second takes it
        {0, 0, 1, false},                       // the first takes it, the second is not asked
        {std::nullopt, std::nullopt, 2, true},  // nobody: the bar's "Archivo"
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<unsigned> asked;
        for (LResult answer : {c.first, c.second}) {
            auto probe = std::make_shared<HotLetterProbe>();
            probe->CreateIn(frame.get(), 0, 0, 10, 10, WS_VISIBLE);
            probe->lAnswer = answer;
            probe->asked = &asked;
        }
        bool opened = false;
        Script script;
        script.Hold(VK_MENU).Key('A').Release(VK_MENU);
        // Taken right after the keys, before any Escape closes an opened menu.
        script.Run([&] { opened = MenuTracker::Active() != nullptr; });
        if (c.menuOpened) script.Key(VK_ESCAPE).Key(VK_ESCAPE);
        run(std::move(script));
        EXPECT_EQ(asked.size(), c.askedTimes);
        // The letter arrives lower-cased: 'a' for the A key.
        EXPECT_EQ(asked.front(), static_cast<unsigned>('a'));
        EXPECT_EQ(opened, c.menuOpened);
    }
}

TEST_F(MenuTest, TheBarTakesItsHeightFromTheClientAreaAndItemsComeAndGo) {
    Rect before = frame->GetCliRect();
    // A 32-pixel bar takes its extra height from the client area: with an SM_CYMENU of 20, the
    // client area loses 12.
    bar->SetHeightMenuBar(32);
    EXPECT_EQ(frame->GetCliRect().height(), before.height() - (32 - GetSystemMetrics(SM_CYMENU)));
    // The MDI client window is resized with it, so its bottom still meets the client area's
    // bottom.
    EXPECT_EQ(frame->oWndClient()->GetRect().bottom, frame->GetCliRect().bottom);
    int copiar = bar->aItems[1]->oSubMenu->aItems[0]->nId;
    // GetMenuItem finds the item by id even inside Edición's sub-menu.
    EXPECT_NE(bar->GetMenuItem(copiar), nullptr);
    EXPECT_TRUE(bar->DelMenuItem(copiar));
    EXPECT_EQ(bar->GetMenuItem(copiar), nullptr);
    EXPECT_FALSE(bar->DelMenuItem(copiar));
    // Deleting Copiar leaves Edición's sub-menu empty rather than removing it.
    EXPECT_TRUE(bar->aItems[1]->oSubMenu->aItems.empty());

    // Replacing the window's menu: the new bar belongs to it, the old one no longer does.
    MenuBuilder other;
    other.Begin();
    other.Item("&Ver", {.bAction = [this] { ran.push_back("Ver"); }});
    auto replacement = other.End();
    frame->SetMenu(replacement);
    EXPECT_EQ(replacement->oWnd, frame.get());
    EXPECT_EQ(bar->oWnd, nullptr);
    // The new bar was never given a height, so the client area is back to its size before the
    // 32-pixel bar.
    EXPECT_EQ(frame->GetCliRect().height(), before.height());
    run(Script().Menu({"Ver"}));
    EXPECT_EQ(ran, std::vector<std::string>{"Ver"});
}

}  // namespace
}  // namespace kx::kit
