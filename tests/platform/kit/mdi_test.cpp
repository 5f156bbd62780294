// MDI windows: children drawn inside the frame's client area, arranged by the window menu's commands and
// the MDI keys, minimised to the bottom row and maximised into the frame's caption.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/input.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// A frame whose client area is 634 x 456 pixels, with three children "Uno", "Dos" and "Tres" activated in
// that order (so "Tres" is active, on top).
class MdiTest : public ::testing::Test {
  protected:
    // Each child starts at the same rect, and Activate puts it on top of the pile, so the later it
    // is activated the higher it sits.
    void SetUp() override {
        frame = std::make_shared<TMdiFrame>();
        frame->New(0, 0, 480, 640, "Principal");
        for (const char* title : {"Uno", "Dos", "Tres"}) {
            auto child = std::make_shared<TMdiChild>();
            child->New(10, 10, 210, 310, title, std::nullopt, nullptr, frame.get());
            child->Activate();
            children.push_back(child);
        }
    }
    // The client area holds the children and does the arranging.
    TMdiClient& client() { return *frame->oWndClient(); }
    // Always in creation order, Uno, Dos, Tres, whatever the stacking.
    std::vector<Rect> rects() {
        std::vector<Rect> out;
        for (auto& child : children)
            out.push_back(child->GetRect());
        return out;
    }
    // Captions from the top of the pile down.
    std::vector<std::string> pile() {
        std::vector<std::string> out;
        for (TMdiChild* child : client().Pile())
            out.push_back(child->cCaption);
        return out;
    }

    std::shared_ptr<TMdiFrame> frame;
    std::vector<std::shared_ptr<TMdiChild>> children;
};

TEST_F(MdiTest, TilingAndCascadingGiveExactRectangles) {
    ASSERT_EQ(client().GetCliRect(), (Rect{0, 0, 456, 634}));
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<Rect> expected;  // Uno, Dos, Tres
    };
    // Rects read top, left, bottom, right. 634 / 3 is 211 with 1 left over, so the last column
    // takes 212, and rows are 456 / 3 = 152 each. Cascading steps 21 pixels and shrinks each child
    // by two steps, 42, giving 414 x 592, with the bottom of the pile at 0.
    const Case cases[] = {
        {"tile vertical: the active one in the first column",
         [&] { frame->Tile(false); },
         {{0, 422, 456, 634}, {0, 211, 456, 422}, {0, 0, 456, 211}}},
        {"tile horizontal",
         [&] { frame->Tile(true); },
         {{304, 0, 456, 634}, {152, 0, 304, 634}, {0, 0, 152, 634}}},
        {"cascade: the active one last, on top",
         [&] { frame->Cascade(); },
         {{0, 0, 414, 592}, {21, 21, 435, 613}, {42, 42, 456, 634}}},
        {"tile vertical by message",
         [&] { client().SendMsg(WM_MDITILE, MDITILE_VERTICAL); },
         {{0, 422, 456, 634}, {0, 211, 456, 422}, {0, 0, 456, 211}}},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(rects(), c.expected) << c.what;
        // Arranging never changes the stacking.
        EXPECT_EQ(pile(), (std::vector<std::string>{"Tres", "Dos", "Uno"})) << c.what;
    }
}

TEST_F(MdiTest, MinimisedChildrenLineUpAtTheBottomAndTilingLeavesTheirRow) {
    children[0]->Minimize();
    EXPECT_TRUE(children[0]->lIconic());
    // The icon sits in a row 24 high at the bottom (456 - 24 = 432) and is 160 wide, with no
    // client area left.
    EXPECT_EQ(children[0]->GetRect(), (Rect{432, 0, 456, 160}));
    EXPECT_EQ(children[0]->GetCliRect().height(), 0);
    frame->Tile(false);
    // Tiling keeps above the icon row, 432 high, with 634 / 2 = 317 per column.
    EXPECT_EQ(children[2]->GetRect(), (Rect{0, 0, 432, 317}));
    EXPECT_EQ(children[1]->GetRect(), (Rect{0, 317, 432, 634}));
    frame->IconizeAll();
    // The icons sit side by side, 160 apart.
    EXPECT_EQ(rects(), (std::vector<Rect>{{432, 0, 456, 160}, {432, 160, 456, 320}, {432, 320, 456, 480}}));
    // Restored, a child goes back where it was, and the icons close ranks.
    children[1]->Restore();
    EXPECT_EQ(children[1]->GetRect(), (Rect{0, 317, 432, 634}));
    // Tres's icon moves from 320 to 160, into the gap that Dos left.
    EXPECT_EQ(children[2]->GetRect(), (Rect{432, 160, 456, 320}));
}

TEST_F(MdiTest, NextAndTheKeysWorkThroughThePile) {
    // NextWindow sends the active child to the bottom and activates the one below it.
    frame->NextWindow();
    EXPECT_EQ(pile(), (std::vector<std::string>{"Dos", "Uno", "Tres"}));
    EXPECT_TRUE(children[1]->lActive());
    Script script;
    // Ctrl+F6 turns Dos, Uno, Tres into Uno, Tres, Dos. Ctrl+F4 then closes the active Uno,
    // leaving Tres, Dos.
    script.Hold(VK_CONTROL).Key(VK_F6).Key(VK_F4).Release(VK_CONTROL);
    script.Run([&] {
        EXPECT_EQ(pile(), (std::vector<std::string>{"Tres", "Dos"}));
        EXPECT_TRUE(children[0]->lEnded());
        EXPECT_EQ(client().aWnd.size(), 2u);
        // Ending the frame lets frame->Activate below return.
        frame->End();
    });
    ScopedHeadless headless(std::move(script));
    frame->Activate();
}

TEST_F(MdiTest, CloseAllAsksEveryChildAndKeepsTheOneThatRefuses) {
    int asked = 0;
    children[1]->bValid = [&] {
        ++asked;
        return false;
    };
    // CloseAll answers false when a child refuses. The refusing child is asked once, the other two
    // close, and it becomes active.
    EXPECT_FALSE(frame->CloseAll());
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(client().aWnd.size(), 1u);
    EXPECT_EQ(client().aWnd.front(), children[1]);
    EXPECT_TRUE(children[1]->lActive());
    children[1]->bValid = nullptr;
    EXPECT_TRUE(frame->CloseAll());
    EXPECT_TRUE(client().aWnd.empty());
    EXPECT_EQ(client().GetActive(), nullptr);
}

TEST_F(MdiTest, AMaximisedChildFillsTheClientAndJoinsTheFrameCaption) {
    // Maximised, the child fills the client with no border left, and its title joins the frame
    // caption in brackets.
    children[0]->Maximize();
    EXPECT_EQ(children[0]->GetRect(), client().GetCliRect());
    EXPECT_EQ(children[0]->GetCliRect(), client().GetCliRect());
    EXPECT_EQ(frame->cCaption, "Principal - [Uno]");
    // Another child activated takes the maximised state over.
    children[2]->SetActive();
    EXPECT_TRUE(children[2]->lZoomed());
    EXPECT_FALSE(children[0]->lZoomed());
    EXPECT_EQ(children[0]->GetRect(), (Rect{10, 10, 210, 310}));
    EXPECT_EQ(frame->cCaption, "Principal - [Tres]");
    children[2]->Restore();
    // Restoring takes the title back out of the frame caption.
    EXPECT_EQ(frame->cCaption, "Principal");
}

TEST_F(MdiTest, TheCaptionMovesAndTheBorderSizesAChild) {
    TMdiChild& child = *children[2];
    Rect start = child.GetRect();
    Point origin = child.ClientOrigin();
    // In the frame's client area: the caption's middle, then the bottom right corner.
    Point caption{start.left + 100, start.top + origin.y / 2 + 2};
    // Pressing in the caption, moving by (30, 20) and releasing moves the whole rect by that
    // offset.
    MouseInput(*frame, WM_LBUTTONDOWN, caption, MK_LBUTTON);
    MouseInput(*frame, WM_MOUSEMOVE, {caption.x + 30, caption.y + 20}, MK_LBUTTON);
    MouseInput(*frame, WM_LBUTTONUP, {caption.x + 30, caption.y + 20});
    EXPECT_EQ(child.GetRect(), start.offset(30, 20));
    Rect moved = child.GetRect();
    // The last pixel inside the bottom-right corner, in the sizing border.
    Point corner{moved.right - 1, moved.bottom - 1};
    MouseInput(*frame, WM_LBUTTONDOWN, corner, MK_LBUTTON);
    MouseInput(*frame, WM_MOUSEMOVE, {corner.x + 15, corner.y - 10}, MK_LBUTTON);
    MouseInput(*frame, WM_LBUTTONUP, {corner.x + 15, corner.y - 10});
    // The corner drag moves only the bottom and right edges: 15 wider and 10 shorter, with the
    // top-left corner unchanged.
    EXPECT_EQ(child.GetRect(), (Rect{moved.top, moved.left, moved.bottom - 10, moved.right + 15}));
}

TEST(MdiChildNew, TakesItsClausesByPositionAndItsShowState) {
    auto frame = std::make_shared<TMdiFrame>();
    frame->New(0, 0, 480, 640, "Principal");
    auto icon = TIcon::System(IDI_ASTERISK);
    auto child = std::make_shared<TMdiChild>();
    // The positional arguments after the frame set the icon, text colour 0x0000FF, pane colour
    // 0x00FF00 and help id 999000007 checked below. One of the flags leaves WS_MAXIMIZEBOX off.
    child->New(20, 30, 220, 330, "Usuarios", std::nullopt, nullptr, frame.get(), icon, false, 0x0000FF,
               0x00FF00, nullptr, nullptr, true, false, 999000007, "", true, true, true, false);
    EXPECT_EQ(child->oIcon, icon);
    EXPECT_EQ(child->nClrText, 0x0000FFu);
    EXPECT_EQ(child->nClrPane, 0x00FF00u);
    EXPECT_EQ(child->nHelpId, 999000007);
    EXPECT_EQ(child->nStyle & WS_MAXIMIZEBOX, 0u);
    EXPECT_EQ(child->GetRect(), (Rect{20, 30, 220, 330}));
    EXPECT_EQ(frame->oWndClient()->aWnd.size(), 1u);
    // New registers the child with the client without showing it.
    EXPECT_FALSE(child->IsVisible());
    int inits = 0;
    // "ICONIZED" opens the child minimised. The init action runs once, with the child itself as
    // its argument, and RestoredRect keeps the rect from New.
    child->Activate("ICONIZED", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    [&](TWindow& self) { inits += &self == child.get(); });
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(child->lIconic());
    EXPECT_EQ(child->RestoredRect(), (Rect{20, 30, 220, 330}));
}

TEST(MdiFrame, FullScreenTakesTheWholeScreenWithoutCaptionAndGivesTheWindowBack) {
    ScopedHeadless headless;
    auto frame = std::make_shared<TMdiFrame>();
    frame->New(50, 60, 450, 660, "Principal");
    // The headless screen is 1024 x 768. Full screen drops the caption and gives both the frame
    // and its client the whole screen, and a second call puts the rect and caption back.
    frame->FullScreen();
    EXPECT_TRUE(frame->lFullScreen);
    EXPECT_EQ(frame->GetRect(), (Rect{0, 0, 768, 1024}));
    EXPECT_EQ(frame->nStyle & WS_CAPTION, 0u);
    EXPECT_EQ(frame->oWndClient()->GetRect(), (Rect{0, 0, 768, 1024}));
    frame->FullScreen();
    EXPECT_FALSE(frame->lFullScreen);
    EXPECT_EQ(frame->GetRect(), (Rect{50, 60, 450, 660}));
    EXPECT_EQ(frame->nStyle & WS_CAPTION, WS_CAPTION);
}

TEST(Activation, TheFlagIsSetFromActivateUntilTheWindowRuns) {
    struct Seen {
        bool inInit = false;
        bool running = true;
    };
    Seen frameSeen, childSeen, dialogSeen;
    auto frame = std::make_shared<TMdiFrame>();
    frame->New(0, 0, 300, 400, "Principal");
    auto child = std::make_shared<TMdiChild>();
    child->New(0, 0, 100, 100, "Hija", std::nullopt, nullptr, frame.get());
    auto dialog = TDialog::NewInMemory(0, 0, 100, 100, "Aviso");
    Script script;
    // Each bInit reads the flag while its window is being activated, and each Run step reads it
    // after that window has started running. The second step ends the dialog and the third ends
    // the frame, so frame->Activate returns.
    script.Run([&] {
        frameSeen.running = IsActivating();
        child->Activate("NORMAL",
                        WindowActions{.bInit = [&](TWindow&) { childSeen.inInit = IsActivating(); }});
        childSeen.running = IsActivating();
        dialog->Activate({.bInit = [&] { dialogSeen.inInit = IsActivating(); }});
    });
    script.Run([&] {
        dialogSeen.running = IsActivating();
        dialog->End();
    });
    script.Run([&] { frame->End(); });
    ScopedHeadless headless(std::move(script));
    frame->Activate("NORMAL", {.bInit = [&](TWindow&) { frameSeen.inInit = IsActivating(); }});
    for (const Seen* seen : {&frameSeen, &childSeen, &dialogSeen}) {
        EXPECT_TRUE(seen->inInit);
        EXPECT_FALSE(seen->running);
    }
}

}  // namespace
}  // namespace kx::kit
