// The preview in a real window under Xvfb: a screenshot of its first page, kept under artifacts/.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kit/backend.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"
#include "platform/kit/print/device.h"
#include "platform/kit/print/preview.h"
#include "platform/kit/timer.h"
#include "platform/kit/window.h"
#include "tests/platform/kit_print/print_environment.h"
#include "tests/support/xvfb.h"

namespace {

using namespace kx::print;

TEST(PreviewWindow, ShowsThePageInARealWindow) {
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    kxtest::PrintEnvironment env;
    ::unsetenv("KX_HEADLESS");
    ASSERT_TRUE(kx::kit::wx::InstallDisplayBackend());
    auto* backend = dynamic_cast<kx::kit::wx::WxBackend*>(&kx::kit::CurrentBackend());
    ASSERT_NE(backend, nullptr);

    auto device = std::make_shared<TPrinter>("Listado", DefaultPaper(), nullptr, true);
    device->CmSay(2, 2, "Vista previa de prueba", kx::kit::TFont::New("Arial", 0, -300));
    device->Box(600, 400, 1200, 4000);
    device->EndPage();

    std::shared_ptr<kx::kit::Image> shot;
    auto timer = kx::kit::TTimer::New(500, nullptr);
    timer->bAction = [&] {
        timer->End();
        for (kx::kit::TWindow* window : kx::kit::TopLevelWindows()) {
            auto* dialog = dynamic_cast<kx::kit::TDialog*>(window);
            if (!dialog || !dialog->cCaption.starts_with("Vista previa")) continue;
            shot = backend->CaptureClient(*dialog);
            dialog->End();
        }
    };
    timer->Activate();
    TPreview(device).Activate();

    ASSERT_NE(shot, nullptr);
    std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    shot->SavePng(folder / "kit_print_preview.png");
    // The page stands white on the grey work space, with the text dark on it.
    int white = 0, dark = 0;
    for (int y = 0; y < shot->Height(); y += 4)
        for (int x = 0; x < shot->Width(); x += 4) {
            kx::kit::Colour c = shot->PixelAt(x, y);
            if (c == 0xFFFFFF) ++white;
            if (kx::kit::RedOf(c) < 64 && kx::kit::GreenOf(c) < 64 && kx::kit::BlueOf(c) < 64) ++dark;
        }
    EXPECT_GT(white, 1000);
    EXPECT_GT(dark, 10);
    kx::kit::SetBackend(nullptr);
}

}  // namespace
