// The destination dialog and the risk-level screen in real windows, with screenshots kept in artifacts/.

#include <filesystem>

#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/timer.h"
#include "tests/support/manual_clock.h"
#include "tests/support/xvfb.h"
#include "tests/web/fake_informa.h"
#include "tests/web/kxweb_fixture.h"
#include "web/nuvial.h"

namespace {

using namespace kx;

class ScreensOnADisplay : public kxtest::KXWebTest {
  protected:
    // KX_HEADLESS is removed before the wx display back end is installed. The installed back end
    // must be the wx one, because captureAndClose calls its CaptureClient.
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend()) << "wx did not start on " << xvfb.display();
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
    }
    // Clearing the back end after each test leaves no wx back end installed for the next one.
    void TearDown() override { kit::SetBackend(nullptr); }

    // Once the dialog of that resource shows, takes its picture and closes it.
    std::shared_ptr<kit::Image> captureAndClose(int nResource, const std::function<void()>& open) {
        std::shared_ptr<kit::Image> picture;
        int ticks = 0;
        auto user = kit::TTimer::New(300, [&] {
            for (kit::TWindow* window : kit::TopLevelWindows()) {
                auto* dialog = dynamic_cast<kit::TDialog*>(window);
                if (!dialog || !dialog->Template()) continue;
                if (dialog->Template()->name.nNumber == 20091)
                    dialog->End();  // a login on the way: cancelled
                if (dialog->Template()->name.nNumber != nResource) continue;
                // ticks goes from 0 to 1 at the first sighting, which returns. The second sighting
                // makes it 2 and takes the picture. Other dialogs never touch the count, because
                // of the continue above.
                if (++ticks < 2) return;  // painted at least once
                picture = backend->CaptureClient(*dialog);
                dialog->End();
            }
        });
        user->Activate();
        open();
        user->End();
        return picture;
    }
    static void keep(const std::shared_ptr<kit::Image>& picture, const char* name) {
        std::filesystem::path artifacts = KX_WEB_ARTIFACTS;
        std::filesystem::create_directories(artifacts);
        picture->SavePng(artifacts / name);
    }

    kxtest::XvfbSession xvfb;
    kit::wx::WxBackend* backend = nullptr;
};

TEST_F(ScreensOnADisplay, TheDestinationDialog) {
    auto web = web::TKXWeb::New("Ventas");
    web->nTipo = 2;
    web->_StartPage();
    add(*web, {.data = "Linea"});
    // With nTipo 2 and one line added, activating the page is expected to open dialog 20180.
    auto picture = captureAndClose(20180, [&] { web->Activate(); });
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->Width(), 300);
    keep(picture, "destination_dialog.png");
    web->End();
}

TEST_F(ScreensOnADisplay, TheRiskLevelScreen) {
    kxtest::FakeInforma fake;
    foundation::setInstallationSetting("Nuvial", "ServiceUrl", "https://informa.invalid/");
    // The fake answers the "risk" request with {0, "1"}, and the risk level read back below must
    // be that same "1".
    fake.answer("risk", {0, "1"});
    auto picture = captureAndClose(20096, [&] {
        web::NUVIAL_LOGIN("ana");  // cancelled: the session object exists
        web::nuvialSession()->MarkSessionValid();
        web::nuvialSession()->E_PeticionRiesgo("B12345678");
        EXPECT_EQ(web::NUVIAL_SHOWRISKLEVEL("B12345678"), "1");
    });
    // Logging out before the assertions means a failed ASSERT_NE, which returns from the test,
    // still leaves no session behind.
    web::NUVIAL_GLOBAL_LOGOUT();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->Width(), 300);
    keep(picture, "risk_level.png");
}

}  // namespace
