// In real windows under Xvfb: a list window of the host's main window moved, sized and a column widened
// with the desktop's own mouse comes back the same after it is closed and opened again; the colour dialog
// shows the house look (its screenshot is kept in artifacts/).

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "looks/colour_dialog.h"
#include "looks/layout_reading.h"
#include "looks/look_rows.h"
#include "looks/window_layouts.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/wbrowse.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/timer.h"
#include "platform/kit/window_actions.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/clock.h"
#include "tests/host/recording_hooks.h"
#include "tests/looks/looks_fixture.h"
#include "tests/support/wx_serve.h"
#include "tests/support/xvfb.h"

namespace kx::looks {
namespace {

class RealWindows : public kxtest::LooksTest {
  protected:
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend());
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
        // Real windows wait on the system's clock.
        rt::setClock(nullptr);
        resetLayoutReading();
        makeColorW();
        makeFonts({{1, "Arial", false, false, 0, -12, 0}});
        frame = std::make_shared<kit::TMdiFrame>();
        frame->New(20, 20, 580, 820, "kxdemo");
        hooks.mainWindow = frame.get();
    }
    void TearDown() override {
        resetLayoutReading();
        list.reset();
        frame.reset();
        kit::SetBackend(nullptr);
        rt::setClock(&clock);
    }

    // Runs `work` once the display shows the frame (the desktop's input reaches it only then; a busy machine
    // takes its time), inside its loop, and ends the frame after it.
    void runInFrame(const std::function<void()>& work) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::shared_ptr<kit::TTimer> timer;
        timer = kit::TTimer::New(50, [&] {
            const bool shown = backend->IsOnScreen(*frame);
            if (!shown && std::chrono::steady_clock::now() < until) return;
            timer->DeActivate();
            if (shown)
                work();
            else
                ADD_FAILURE() << "the frame never came on the screen";
            frame->End();
        });
        timer->Activate();
        frame->Activate();
    }
    // A point of the frame's client area on the screen.
    kit::Point onScreen(kit::Point inFrame) { return backend->ClientToScreen(*frame, inFrame); }
    // A point of an MDI child given in its own window coordinates, on the screen.
    kit::Point onScreen(kit::TMdiChild& child, kit::Point inWindow) {
        const kit::Rect client = frame->oWndClient()->GetRect();
        return onScreen({client.left + child.nLeft + inWindow.x, client.top + child.nTop + inWindow.y});
    }
    // A person's drag: the pointer rests a moment at each step, so the window has seen every move before the
    // button goes up, however busy the machine is.
    static void drag(kit::Point from, kit::Point to) {
        wxUIActionSimulator input;
        input.MouseMove(from.x, from.y);
        rest();
        input.MouseDown();
        rest();
        input.MouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        rest();
        input.MouseMove(to.x, to.y);
        rest();
        input.MouseUp();
        rest();
    }
    static void rest() { kxtest::serveFor(std::chrono::milliseconds(60)); }

    static bool settle(const std::function<bool()>& done) {
        return kxtest::serveUntil(done, std::chrono::seconds(10));
    }

    kxtest::XvfbSession xvfb;  // first made, last gone: the windows go while the display is there
    kxtest::RecordingHooks hooks;
    kit::wx::WxBackend* backend = nullptr;
    std::shared_ptr<kit::TMdiFrame> frame;
    std::shared_ptr<kit::TWBrowse> list;
};

TEST_F(RealWindows, AListWindowMovedSizedAndWidenedByTheMouseComesBackTheSame) {
    auto open = [&] {
        auto child = CONFMDICHILDNEW(20, 30, 260, 430, "Agenda", std::nullopt, nullptr, frame.get());
        list = CONFBRWNEW(4, 4, 360, 180, nullptr, {"Uno", "Dos", "Tres"}, {60, 60, 60}, child.get(), "", {},
                          {}, nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, std::nullopt, "",
                          false, "ARRAY");
        CONFACTIVMDICHILD(*child, "NORMAL", {});
        wxYield();
        return child;
    };
    kit::Rect moved;
    std::vector<int> widths;
    kit::Rect reopened;
    std::vector<int> reopenedWidths;
    runInFrame([&] {
        auto child = open();
        const kit::Rect insets = child->NonClientInsets();
        // The caption 40 to the right and 30 down, the bottom right corner 50 and 25 further, the first
        // column's right edge 40 to the right.
        drag(onScreen(*child, {80, insets.left + 5}), onScreen(*child, {120, insets.left + 35}));
        ASSERT_TRUE(settle([&] { return child->nTop == 50 && child->nLeft == 70; })) << "caption drag";
        drag(onScreen(*child, {child->nWidth() - 2, child->nHeight() - 2}),
             onScreen(*child, {child->nWidth() + 48, child->nHeight() + 23}));
        ASSERT_TRUE(settle([&] { return child->GetRect() == kit::Rect{50, 70, 315, 520}; })) << "corner drag";
        const kit::Rect header = list->RectInTopLevel();
        const int y = header.top + 2 + list->nRowHeight() / 2;
        drag(onScreen({header.left + 60, y}), onScreen({header.left + 100, y}));
        ASSERT_TRUE(settle([&] { return list->aColSizes.at(0) > 90; })) << "column edge drag";
        moved = child->GetRect();
        widths = list->aColSizes;
        CONFBROWSE(*child, {list.get()});
        child->End();
        wxYield();
        auto again = open();
        reopened = again->GetRect();
        reopenedWidths = list->aColSizes;
        again->End();
    });
    EXPECT_EQ(moved, (kit::Rect{50, 70, 315, 520}));
    EXPECT_GT(widths.at(0), 90);
    EXPECT_EQ(reopened, moved);
    EXPECT_EQ(reopenedWidths, widths);
}

TEST_F(RealWindows, TheColourDialogWearsTheHouseLook) {
    // The user's default row, as the login leaves it.
    CARGACOLORES();
    std::shared_ptr<kit::Image> screenshot;
    runInFrame([&] {
        std::shared_ptr<kit::TTimer> capture;
        capture = kit::TTimer::New(500, [&] {
            capture->DeActivate();
            kit::TDialog* dialog = nullptr;
            for (kit::TWindow* window : kit::TopLevelWindows())
                if (window->cCaption == "Colores y fuentes") dialog = dynamic_cast<kit::TDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            screenshot = backend->CaptureClient(*dialog);
            dialog->End();
        });
        capture->Activate();
        COLORES();
    });
    ASSERT_NE(screenshot, nullptr);
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    screenshot->SavePng(folder / "colores.png");
    // The bottom rows, below the buttons: the house colour with the picture's lighter weave.
    cairo_surface_t* surface = screenshot->Surface();
    cairo_surface_flush(surface);
    const int y = cairo_image_surface_get_height(surface) - 3;
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                             y * cairo_image_surface_get_stride(surface));
    int house = 0, weave = 0;
    for (int x = 0; x < 200; ++x) {
        house += (row[x] & 0xFFFFFF) == 0xD7D3CA;
        weave += (row[x] & 0xFFFFFF) == 0xDDD9D0;
    }
    EXPECT_GT(house, 100);
    EXPECT_GT(weave, 10);
}

}  // namespace
}  // namespace kx::looks
