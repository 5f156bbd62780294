#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"
#include "tests/support/xvfb.h"

namespace kx::kit::wx {
namespace {

constexpr int kEditId = 101;

constexpr const char* kScript = R"(
PRUEBA DIALOG 20, 20, 180, 80
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Prueba de ventana"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "Nombre:", -1, 8, 10, 40, 8
    EDITTEXT 101, 50, 8, 120, 12
    DEFPUSHBUTTON "Aceptar", 1, 40, 56, 50, 14
    PUSHBUTTON "Cancelar", 2, 100, 56, 50, 14
END
)";

// Under the build folder: ctest runs the test there.
std::filesystem::path artifactFolder() {
    std::filesystem::path folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

// Pixels whose channels differ by more than a rendering nuance.
double differingShare(Image& a, Image& b) {
    cairo_surface_t* sa = a.Surface();
    cairo_surface_t* sb = b.Surface();
    int width = cairo_image_surface_get_width(sa);
    int height = cairo_image_surface_get_height(sa);
    if (width != cairo_image_surface_get_width(sb) || height != cairo_image_surface_get_height(sb))
        return 1.0;
    cairo_surface_flush(sa);
    cairo_surface_flush(sb);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sa) +
                                                          y * cairo_image_surface_get_stride(sa));
        auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(sb) +
                                                          y * cairo_image_surface_get_stride(sb));
        for (int x = 0; x < width; ++x)
            for (int shift : {0, 8, 16}) {
                int ca = static_cast<int>((ra[x] >> shift) & 0xFF);
                int cb = static_cast<int>((rb[x] >> shift) & 0xFF);
                if (std::abs(ca - cb) > 48) {
                    ++differing;
                    break;
                }
            }
    }
    return static_cast<double>(differing) / (width * height);
}

// The client area of the dialog as the headless back end draws it right after its first paint.
std::shared_ptr<Image> headlessClient() {
    std::shared_ptr<Image> whole;
    std::shared_ptr<TDialog> dialog = TDialog::New("PRUEBA");
    headless::ScopedHeadless headless(
        headless::Script().Run([&] { whole = headless->Snapshot(*dialog); }).Click(IDCANCEL));
    dialog->Activate();
    if (!whole) return nullptr;
    whole->SavePng(artifactFolder() / "kit_wx_dialog_headless.png");
    Point origin = dialog->ClientOrigin();
    Rect client = dialog->GetCliRect();
    auto cropped = Image::Blank(client.width(), client.height(), 0);
    cairo_t* cr = cairo_create(cropped->Surface());
    cairo_set_source_surface(cr, whole->Surface(), -origin.x, -origin.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return cropped;
}

class RealWindow : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        xvfb_ = new kxtest::XvfbSession;
        AddResourceModule("kit_wx_test", kScript, [](const std::string&) { return std::nullopt; });
    }
    static void TearDownTestSuite() {
        RemoveResourceModule("kit_wx_test");
        delete xvfb_;
    }
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(*xvfb_);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(InstallDisplayBackend()) << "wx did not start on " << xvfb_->display();
        backend_ = dynamic_cast<WxBackend*>(&CurrentBackend());
        ASSERT_NE(backend_, nullptr);
    }
    void TearDown() override { SetBackend(nullptr); }

    static kxtest::XvfbSession* xvfb_;
    WxBackend* backend_ = nullptr;
};

kxtest::XvfbSession* RealWindow::xvfb_ = nullptr;

Point centreOnScreen(WxBackend& backend, TDialog& dialog, int nId) {
    Rect r = dialog.ControlById(nId)->RectInTopLevel();
    return backend.ClientToScreen(dialog, {r.left + r.width() / 2, r.top + r.height() / 2});
}

TEST_F(RealWindow, ADialogFromAResourceShowsTakesInputAndRefusesToCloseWhileItsValidActionSaysNo) {
    std::shared_ptr<TDialog> dialog = TDialog::New("PRUEBA");
    bool painted = false;
    bool mayClose = false;
    int closeRequests = 0;
    int starts = 0;
    std::shared_ptr<Image> screenshot;
    dialog->bStart = [&] {
        ++starts;
        EXPECT_TRUE(painted);
        screenshot = backend_->CaptureClient(*dialog);
        wxUIActionSimulator input;
        Point edit = centreOnScreen(*backend_, *dialog, kEditId);
        input.MouseMove(edit.x, edit.y);
        input.MouseClick();
        input.Text("Hola");
        input.Char(WXK_F4, wxMOD_ALT);  // refused: the valid action says no
        input.Char(WXK_ESCAPE);         // refused as well
        Point ok = centreOnScreen(*backend_, *dialog, IDOK);
        input.MouseMove(ok.x, ok.y);
        wxYield();
        EXPECT_TRUE(dialog->lActive());
        mayClose = true;
        input.MouseClick();
    };
    int result = dialog->Activate({.bValid =
                                       [&] {
                                           ++closeRequests;
                                           return mayClose;
                                       },
                                   .bPainted = [&](Canvas&) { painted = true; }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(closeRequests, 3);  // Alt+F4, Escape, then Aceptar
    auto* edit = dynamic_cast<TGet*>(dialog->ControlById(kEditId));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->cBuffer, "Hola");

    ASSERT_NE(screenshot, nullptr);
    screenshot->SavePng(artifactFolder() / "kit_wx_dialog.png");
    auto expected = headlessClient();
    ASSERT_NE(expected, nullptr);
    EXPECT_LT(differingShare(*screenshot, *expected), 0.01)
        << "see kit_wx_dialog.png and kit_wx_dialog_headless.png in " << artifactFolder();
}

TEST(DisplayChoice, KxHeadlessKeepsTheHeadlessBackEndEvenWithADisplay) {
    kxtest::XvfbSession xvfb;
    setenv("KX_HEADLESS", "1", 1);
    EXPECT_FALSE(InstallDisplayBackend());
    unsetenv("KX_HEADLESS");
    EXPECT_NE(dynamic_cast<headless::HeadlessBackend*>(&CurrentBackend()), nullptr);
}

}  // namespace
}  // namespace kx::kit::wx
