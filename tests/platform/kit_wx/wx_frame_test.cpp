// A main window in a real window under Xvfb, driven by the desktop's own mouse and keyboard: a menu bar
// entry and its item, a right-click pop-up and Alt with a hot letter run their actions while the keyboard
// focus stays in the frame; an MDI child's caption dragged moves it; the open pop-up, the tiled children, a
// tree, a dropped combo box and a tooltip look as the kit paints them.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/image_conversion.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/canvas.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/combo_box.h"
#include "platform/kit/controls/combo_list.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/tree_view.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/coordinates.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu_builder.h"
#include "platform/kit/menu/menu_metrics.h"
#include "platform/kit/menu/menu_popup.h"
#include "platform/kit/menu/menu_tracker.h"
#include "platform/kit/paint.h"
#include "platform/kit/timer.h"
#include "platform/kit/tooltip.h"
#include "platform/rt/array.h"
#include "platform/rt/text.h"
#include "tests/support/picture_compare.h"
#include "tests/support/xvfb.h"

namespace kx::kit::wx {
namespace {

std::filesystem::path artifactFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

// What the screen shows in a rectangle of it.
std::shared_ptr<Image> screenArea(const Rect& r) {
    wxBitmap bitmap(r.width(), r.height(), 24);
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, r.width(), r.height(), &screen, r.left, r.top);
    }
    return FromWxImage(bitmap.ConvertToImage());
}

// A window's client area as the kit paints it.
std::shared_ptr<Image> kitPicture(TWindow& window) {
    Rect client = window.GetCliRect();
    auto image = Image::Blank(client.width(), client.height(), 0);
    cairo_t* cr = cairo_create(image->Surface());
    {
        Canvas canvas(cr);
        PaintClient(window, canvas, client);
    }
    cairo_destroy(cr);
    return image;
}

// Runs the frame with a timer that takes one step each time it fires, inside the menus' own loops too.
// A step with a condition waits for it (at most 30 ticks), for what a loaded display delivers late.
void runSteps(TMdiFrame& frame, std::vector<std::function<void()>> steps,
              std::map<std::size_t, std::function<bool()>> waitsBefore = {}) {
    std::size_t next = 0;
    int waited = 0;
    auto timer = TTimer::New(
        300,
        [&] {
            if (next >= steps.size()) return;
            auto wait = waitsBefore.find(next);
            if (wait != waitsBefore.end() && !wait->second() && ++waited < 30) return;
            waited = 0;
            steps[next++]();
        },
        &frame);
    timer->Activate();
    frame.Activate();
    timer->End();
    EXPECT_EQ(next, steps.size());
}

class RealFrame : public testing::Test {
  protected:
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb_);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(InstallDisplayBackend());
        backend_ = dynamic_cast<WxBackend*>(&CurrentBackend());
        ASSERT_NE(backend_, nullptr);
    }
    void TearDown() override { SetBackend(nullptr); }

    void moveTo(Point at) { input.MouseMove(at.x, at.y); }

    kxtest::XvfbSession xvfb_;
    WxBackend* backend_ = nullptr;
    wxUIActionSimulator input;
};

TEST_F(RealFrame, TheMouseAndTheKeyboardGoThroughMenusAndTheFocusStaysInTheFrame) {
    std::vector<std::string> ran;
    MenuBuilder bar;
    bar.Begin();
    bar.Item("&Archivo");
    bar.Begin();
    bar.Item("&Nuevo", {.bAction = [&] { ran.push_back("Nuevo"); }});
    bar.Item("&Salir");
    bar.End();
    auto frame = std::make_shared<TMdiFrame>();
    frame->New(40, 40, 440, 640, "Principal", bar.End());
    auto child = std::make_shared<TMdiChild>();
    child->New(10, 10, 200, 300, "Ficha", std::nullopt, nullptr, frame.get());
    rt::Value text = rt::Value::string("          ");
    auto get = std::make_shared<TGet>();
    get->New(10, 10, SetGetBlock(text), child.get(), 150, 21);
    MenuBuilder options(true);
    options.Begin();
    options.Item("&Modificar");
    options.Item("&Borrar", {.bAction = [&] { ran.push_back("Borrar"); }});
    auto popupMenu = options.End();
    get->bRClicked = [&](int nRow, int nCol, unsigned) { popupMenu->Activate(nRow, nCol, get.get()); };

    auto popupItem = [](int nItem) {
        Rect item = MenuTracker::Active()->Popups().back()->ItemOnScreen(nItem);
        return Point{item.left + 10, item.top + item.height() / 2};
    };
    // The kit's focus on the get, the desktop's in the frame (its drawing), not in the pop-up.
    auto focusStays = [&] {
        EXPECT_TRUE(get->HasFocus());
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetParent(), backend_->FrameOf(*frame));
    };
    child->Activate();
    runSteps(
        *frame,
        {
            [&] {
                get->SetFocus();
                Rect entry = BarItemRects(*frame->oMenu, frame->GetCliRect().width())[0];
                moveTo(ClientToScreen(*frame, {entry.left + 10, entry.top + 5 - frame->oMenu->BarHeight()}));
                input.MouseClick();
            },
            [&] {
                ASSERT_NE(MenuTracker::Active(), nullptr);
                TMenuPopup& popup = *MenuTracker::Active()->Popups().front();
                auto shown = screenArea(popup.GetRect());
                shown->SavePng(artifactFolder() / "kit_wx_menu_open.png");
                EXPECT_LT(kxtest::DifferingShare(*shown, *kitPicture(popup), 48), 0.01)
                    << "see kit_wx_menu_open.png in " << artifactFolder();
                focusStays();
                moveTo(popupItem(0));
                input.MouseClick();
            },
            [&] {
                EXPECT_EQ(ran, std::vector<std::string>{"Nuevo"});
                Rect r = get->RectInTopLevel();
                moveTo(ClientToScreen(*frame, {r.left + 20, r.top + 8}));
                input.MouseClick(wxMOUSE_BTN_RIGHT);
            },
            [&] {
                ASSERT_NE(MenuTracker::Active(), nullptr);
                focusStays();
                moveTo(popupItem(1));
                input.MouseClick();
            },
            [&] {
                EXPECT_EQ(ran, (std::vector<std::string>{"Nuevo", "Borrar"}));
                input.Char('a', wxMOD_ALT);
            },
            [&] {
                ASSERT_NE(MenuTracker::Active(), nullptr);
                input.Char(WXK_RETURN);
            },
            [&] {
                EXPECT_EQ(ran, (std::vector<std::string>{"Nuevo", "Borrar", "Nuevo"}));
                focusStays();
                frame->End();
            },
        });
}

TEST_F(RealFrame, TiledChildrenWithABrowseLookAsTheKitPaintsThemAndACaptionDragMovesAChild) {
    auto frame = std::make_shared<TMdiFrame>();
    frame->New(40, 40, 440, 640, "Principal");
    std::vector<std::shared_ptr<TMdiChild>> children;
    for (const char* title : {"Lista", "Ficha"}) {
        auto child = std::make_shared<TMdiChild>();
        child->New(0, 0, 150, 250, title, std::nullopt, nullptr, frame.get());
        children.push_back(child);
    }
    auto browse = std::make_shared<TWBrowse>();
    browse->New(5, 5, 250, 150, nullptr, {rt::toCp1252("Código"), "Nombre"}, {60, 150}, children[0].get(), "",
                {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "", false,
                "ARRAY");
    rt::Value rows = rt::Value::newArray();
    for (int i = 1; i <= 6; ++i)
        rows.array().push(rt::Value::arrayOf(
            {rt::Value::string(std::to_string(i)), rt::Value::string("Cliente " + std::to_string(i))}));
    browse->SetArray(rows);
    for (auto& child : children)
        child->Activate();
    frame->Tile(false);
    Rect before;
    runSteps(*frame,
             {
                 [&] {
                     auto shown = backend_->CaptureClient(*frame);
                     ASSERT_NE(shown, nullptr);
                     shown->SavePng(artifactFolder() / "kit_wx_tiled.png");
                     EXPECT_LT(kxtest::DifferingShare(*shown, *kitPicture(*frame), 48), 0.01)
                         << "see kit_wx_tiled.png in " << artifactFolder();
                     // The caption of the child on the right, dragged 40 left and 30 down.
                     before = children[0]->GetRect();
                     Point grip = ClientToScreen(*frame->oWndClient(), {before.left + 80, before.top + 10});
                     moveTo(grip);
                     input.MouseDown();
                     moveTo({grip.x - 20, grip.y + 15});
                     moveTo({grip.x - 40, grip.y + 30});
                     input.MouseUp();
                 },
                 [&] {
                     EXPECT_EQ(children[0]->GetRect(), before.offset(-40, 30));
                     frame->End();
                 },
             });
}

// A child holding a combo box, a tree and a button with a tooltip. One capture of the screen a test: a
// second one may give what the first saw.
class RealControls : public RealFrame {
  protected:
    void SetUp() override {
        RealFrame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frame->New(40, 40, 440, 640, "Principal");
        child->New(0, 0, 330, 420, "Ficha", std::nullopt, nullptr, frame.get());
        combo->New(10, 10, SetGetBlock(city), {"Alicante", "Burgos", "Cuenca", "Girona"}, child.get(), 150,
                   120, [this] { ++changes; });
        tree->New(45, 10, child.get(), 200, 110);
        HTreeItem reports = tree->InsertItem(TVI_ROOT, "Informes");
        tree->InsertItem(reports, "Ventas");
        tree->InsertItem(reports, "Compras");
        tree->InsertItem(TVI_ROOT, "Utilidades");
        tree->Expand(reports);
        button->New(170, 10, "&Aceptar", child.get(), nullptr, 80, 24);
        button->cToolTip = "Guarda la ficha";
        child->Activate();
    }
    // The desktop's focus stays in the frame (its drawing), never in a pop-up.
    void focusStays() {
        wxWindow* focus = wxWindow::FindFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetParent(), backend_->FrameOf(*frame));
    }
    void looksAsPainted(TWindow& window, std::shared_ptr<Image> shown, const char* file) {
        ASSERT_NE(shown, nullptr);
        shown->SavePng(artifactFolder() / file);
        EXPECT_LT(kxtest::DifferingShare(*shown, *kitPicture(window), 48), 0.01)
            << "see " << file << " in " << artifactFolder();
    }
    Point onScreen(TWindow& control, Point at) {
        Rect r = control.RectInTopLevel();
        return ClientToScreen(*frame, {r.left + at.x, r.top + at.y});
    }

    std::shared_ptr<TMdiFrame> frame = std::make_shared<TMdiFrame>();
    std::shared_ptr<TMdiChild> child = std::make_shared<TMdiChild>();
    rt::Value city = rt::Value::string("Burgos");
    int changes = 0;
    std::shared_ptr<TComboBox> combo = std::make_shared<TComboBox>();
    std::shared_ptr<TTreeView> tree = std::make_shared<TTreeView>();
    std::shared_ptr<TButton> button = std::make_shared<TButton>();
};

TEST_F(RealControls, ATreeLooksAsTheKitPaintsIt) {
    runSteps(*frame, {[&] {
        looksAsPainted(*frame, backend_->CaptureClient(*frame), "kit_wx_tree.png");
        frame->End();
    }});
}

TEST_F(RealControls, ADroppedComboLooksAsTheKitPaintsItAndAClickOnAnItemCommitsItWithTheFocusInTheFrame) {
    runSteps(*frame,
             {
                 [&] {
                     moveTo(onScreen(*combo, {40, 10}));
                     input.MouseClick();
                 },
                 [&] {
                     ASSERT_TRUE(combo->IsDropped());
                     auto* list = dynamic_cast<TComboList*>(WindowFromHandle(combo->ListHandle()));
                     ASSERT_NE(list, nullptr);
                     looksAsPainted(*list, screenArea(list->GetRect()), "kit_wx_combo_dropped.png");
                     focusStays();
                     // The third item, "Cuenca".
                     Rect r = list->GetRect();
                     moveTo({r.left + 20, r.top + 1 + list->ItemHeight() * 2 + list->ItemHeight() / 2});
                     input.MouseClick();
                 },
                 [&] {
                     EXPECT_FALSE(combo->IsDropped());
                     EXPECT_EQ(city.string(), "Cuenca");
                     EXPECT_EQ(changes, 1);
                     focusStays();
                     frame->End();
                 },
             });
}

TEST_F(RealControls, ATooltipLooksAsTheKitPaintsItAndLeavesTheFocusInTheFrame) {
    runSteps(*frame,
             {
                 [&] {
                     moveTo(onScreen(*button, {30, 10}));
                     moveTo(onScreen(*button, {32, 12}));
                 },
                 [] {},  // the mouse rests over the button
                 [&] {
                     TWindow* tip = ShownToolTip();
                     ASSERT_NE(tip, nullptr);
                     looksAsPainted(*tip, screenArea(tip->GetRect()), "kit_wx_tooltip.png");
                     focusStays();
                     frame->End();
                 },
             },
             {{2, [] { return ShownToolTip() != nullptr; }}});
}

}  // namespace
}  // namespace kx::kit::wx
