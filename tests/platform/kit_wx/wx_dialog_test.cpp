#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/backend/wx/desktop_dialogs.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/common_dialogs.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/icon.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"
#include "platform/kit/system_metrics.h"
#include "platform/kit/timer.h"
#include "platform/os/system_probe.h"
#include "platform/rt/text.h"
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
        // The desktop's file choosers keep their settings; a test has no settings daemon to keep them.
        setenv("GSETTINGS_BACKEND", "memory", 1);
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
        wxYield();
        backend_->FrameOf(*dialog)->Close();  // the close box, as the window manager reports it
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
    EXPECT_EQ(closeRequests, 4);  // Alt+F4, Escape, the close box, then Aceptar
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

TEST_F(RealWindow, AnOwnedModalDialogStaysAboveItsDisabledOwner) {
    std::shared_ptr<TDialog> owner = TDialog::New("PRUEBA");
    owner->bStart = [&] {
        auto owned =
            TDialog::NewInMemory(10, 10, 110, 210, "Aviso", nullptr, true, kMemoryDialogStyle, owner.get());
        owned->bStart = [&] {
            wxWindow* frame = backend_->FrameOf(*owned);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->GetParent(), backend_->FrameOf(*owner));
            EXPECT_TRUE(frame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
            EXPECT_FALSE(backend_->FrameOf(*owner)->IsEnabled());
            owned->End(IDOK);
        };
        EXPECT_EQ(owned->Activate(), IDOK);
        EXPECT_TRUE(backend_->FrameOf(*owner)->IsEnabled());
        owner->End(IDOK);
    };
    EXPECT_EQ(owner->Activate(), IDOK);
}

TEST_F(RealWindow, TheDesktopGivesClipboardScreenAndCursors) {
    std::shared_ptr<TDialog> dialog = TDialog::New("PRUEBA");
    dialog->bStart = [&] {
        const std::string text = rt::toCp1252("Año 2011: 100 €");
        backend_->SetClipboardText(text);
        EXPECT_EQ(backend_->GetClipboardText(), text);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
        os::ScreenFacts screen = os::systemProbe().screen();
        EXPECT_EQ(screen.width, 1280);
        EXPECT_EQ(screen.bitsPerPixel, 24);
        auto arrow = Image::Blank(16, 16, Rgb(255, 255, 255));
        auto drawn = std::make_shared<TCursor>();
        drawn->eShape = CursorShape::Image;
        drawn->oImage = arrow;
        drawn->hotSpot = {3, 3};
        for (auto shape : {CursorShape::Hand, CursorShape::Wait, CursorShape::IBeam})
            backend_->SetCursor(TCursor::Shape(shape).get());
        backend_->SetCursor(drawn.get());
        EXPECT_TRUE(backend_->FrameOf(*dialog)->GetChildren().front()->GetCursor().IsOk());
        backend_->SetCursor(nullptr);
        dialog->End(IDOK);
    };
    EXPECT_EQ(dialog->Activate(), IDOK);
}

// The desktop dialog that is open now.
class OpenDialog final : public wxModalDialogHook {
  public:
    wxDialog* dialog = nullptr;

  protected:
    int Enter(wxDialog* opened) override {
        dialog = opened;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { dialog = nullptr; }
};

TEST_F(RealWindow, TimersKeepRunningWhileACommonDialogIsOpen) {
    OpenDialog open;
    open.Register();
    std::shared_ptr<TDialog> dialog = TDialog::New("PRUEBA");
    int ticks = 0;
    // The timer closes the folder chooser it keeps running under, as a user would.
    auto timer = TTimer::New(
        100,
        [&] {
            if (++ticks >= 2 && open.dialog) open.dialog->EndModal(wxID_CANCEL);
        },
        dialog.get());
    std::optional<std::string> chosen = "not asked";
    dialog->bStart = [&] {
        timer->Activate();
        chosen = ChooseFolder("Carpeta de copias", "C:\\");
        timer->End();
        dialog->End(IDOK);
    };
    dialog->Activate();
    open.Unregister();
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(RealWindow, AWatchedDescriptorWakesTheWaitingLoop) {
    using std::chrono::steady_clock;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::shared_ptr<TDialog> dialog = TDialog::New("PRUEBA");
    std::atomic<steady_clock::time_point> written{};
    steady_clock::duration latency{};
    WatchDescriptor(fds[0], [&] {
        char c;
        EXPECT_EQ(read(fds[0], &c, 1), 1);
        latency = steady_clock::now() - written.load();
        dialog->End(IDOK);
    });
    // The loop waits for this far timer; one that does not wake for the descriptor ends here, late.
    auto late = TTimer::New(
        5000, [&] { dialog->End(IDCANCEL); }, dialog.get());
    late->Activate();
    std::thread writer;
    dialog->bStart = [&] {
        writer = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            written = steady_clock::now();
            EXPECT_EQ(write(fds[1], "x", 1), 1);
        });
    };
    EXPECT_EQ(dialog->Activate(), IDOK);
    EXPECT_LT(latency, std::chrono::seconds(2));
    writer.join();
    late->End();
    UnwatchDescriptor(fds[0]);
    close(fds[0]);
    close(fds[1]);
}

TEST(FileMasks, WindowsMasksBecomeWildcardsThatIgnoreCase) {
    struct Case {
        const char* mask;  // UTF-8
        const char* wildcard;
    };
    const Case cases[] = {
        {"", "*"},
        {"Tablas (*.dbf)|*.dbf|Todos (*.*)|*.*", "Tablas (*.dbf)|*.[dD][bB][fF]|Todos (*.*)|*"},
        {"Índices|*.cdx;*.idx", "Índices|*.[cC][dD][xX];*.[iI][dD][xX]"},
        {"*.txt", "*.txt|*.[tT][xX][tT]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardFromMask(rt::toCp1252(c.mask)).utf8_string(), c.wildcard) << c.mask;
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
