// The update in a real window under Xvfb: the dialog shows its banner and meters, refuses Alt+F4 and Escape
// while the update works, and closes by itself at the end; with the look settings linked, as the program
// has them, it wears the house look. The screenshot is kept in artifacts/.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>

#include "app/hooks.h"
#include "app/main_procedure.h"
#include "app/update_plan.h"
#include "app/update_state.h"
#include "looks/registration.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/image.h"
#include "platform/rt/registry.h"
#include "tests/support/manual_clock.h"
#include "tests/support/xvfb.h"
#include "tests/tables/tables_fixture.h"
#include "tools/mkinstall/installation.h"

namespace kx::app {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(kit::Image& image, int x, int y) {
    cairo_surface_t* surface = image.Surface();
    cairo_surface_flush(surface);
    auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       y * cairo_image_surface_get_stride(surface));
    std::uint32_t argb = row[x];
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

kit::Point inside(kit::TDialog& dialog, int nId, int nLeftOffset) {
    kit::Rect r = dialog.ControlById(nId)->RectInTopLevel();
    return {r.left + nLeftOffset, r.top + r.height() / 2};
}

class RealWindowUpdate : public kxtest::TablesTest {
  protected:
    kxtest::ManualClock clock;
};

TEST_F(RealWindowUpdate, TheDialogShowsTheProgressAndRefusesToCloseWhileItWorks) {
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    mkinstall::Options options;
    options.stamp = std::get<mkinstall::DataStamp>(mkinstall::stampOf("09"));
    options.companies = 2;
    options.rows = 5;
    options.root = root / "inst";
    mkinstall::makeInstallation(options);

    unsetenv("KX_HEADLESS");
    ASSERT_TRUE(kit::wx::InstallDisplayBackend()) << "wx did not start on " << xvfb.display();
    auto* backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
    ASSERT_NE(backend, nullptr);
    registerUpdaterFunctions();
    looks::registerFunctions();

    std::shared_ptr<kit::Image> screenshot;
    int companies = 0;
    kit::Point bar{}, rest{}, banner{};
    int between = 0;  // a row of the background between the two meters' frames
    const rt::Function copy = *rt::findFunction(stepName(Step::CopyBabeltra));
    rt::registerFunction(stepName(Step::CopyBabeltra), [&](rt::Args args) {
        kit::TDialog& dialog = *updateState().oDlgIns;
        if (++companies == 2) {
            wxUIActionSimulator input;
            input.Char(WXK_F4, wxMOD_ALT);
            input.Char(WXK_ESCAPE);
            wxYield();
            EXPECT_TRUE(dialog.lActive());
            EXPECT_FALSE(dialog.lEnded());
            screenshot = backend->CaptureClient(dialog);
            bar = inside(dialog, 120, 4);
            rest = inside(dialog, 120, dialog.ControlById(120)->RectInTopLevel().width() - 4);
            banner = inside(dialog, 160, 8);
            between = (dialog.ControlById(120)->RectInTopLevel().bottom +
                       dialog.ControlById(121)->RectInTopLevel().top) /
                      2;
        }
        return copy(args);
    });
    MAIN(options.root.string());
    kit::SetBackend(nullptr);

    ASSERT_NE(screenshot, nullptr);
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    screenshot->SavePng(folder / "actualiza_dialog.png");
    // Two of three rows done: the total meter's bar is blue on the left and the pane grey on the right; the
    // banner is dark blue.
    const Rgb filled = pixel(*screenshot, bar.x, bar.y);
    const Rgb empty = pixel(*screenshot, rest.x, rest.y);
    int bluish = 0;
    for (int x = banner.x; x < banner.x + 400; ++x) {
        const Rgb colour = pixel(*screenshot, x, 2);  // above the title
        bluish += colour.b > colour.r + 10;
    }
    EXPECT_TRUE(filled.b > 180 && filled.r < 80 && filled.g < 80)
        << filled.r << "," << filled.g << "," << filled.b;
    EXPECT_TRUE(empty.r == empty.g && empty.g == empty.b && empty.r > 150)
        << empty.r << "," << empty.g << "," << empty.b;
    EXPECT_GT(bluish, 300);
    // The house look: the dialog's colour with the house picture's lighter weave over it.
    int house = 0, weave = 0;
    for (int x = 4; x < 200; ++x) {
        const Rgb colour = pixel(*screenshot, x, between);
        house += colour.r == 215 && colour.g == 211 && colour.b == 202;
        weave += colour.r == 221 && colour.g == 217 && colour.b == 208;
    }
    EXPECT_GT(house, 100);
    EXPECT_GT(weave, 10);
    EXPECT_TRUE(updateState().lTerminado);
    EXPECT_FALSE(updateState().oDlgIns);
}

}  // namespace
}  // namespace kx::app
