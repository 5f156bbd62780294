// On a display the handler shows the crash dialog in a real window instead of writing to standard error.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <cstdlib>

#include "errors/crash_dialog.h"
#include "errors/dialog_ids.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/timer.h"
#include "tests/errors/handler_fixture.h"
#include "tests/support/xvfb.h"

namespace kx::errors {
namespace {

kit::TDialog* shownDialog(const std::string& cTitle) {
    for (kit::TWindow* window : kit::TopLevelWindows())
        if (window->cCaption == cTitle) return dynamic_cast<kit::TDialog*>(window);
    return nullptr;
}

class CrashOnADisplay : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        KXTEST_REQUIRE_XVFB(xvfb);
        setCrashDialog({});
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend()) << "wx did not start on " << xvfb.display();
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        kit::SetBackend(nullptr);
        HandlerTest::TearDown();
    }

    kxtest::XvfbSession xvfb;
    kit::wx::WxBackend* backend = nullptr;
};

TEST_F(CrashOnADisplay, TheUserSeesTheDialogAndNothingGoesToStandardError) {
    std::string program = crashProgramName();
    std::shared_ptr<kit::Image> screenshot;
    // Plays the user: presses "No enviar" with the mouse, then closes the box that follows. A click that
    // never arrives ends the dialog after some tries instead of leaving the test waiting.
    int tries = 0;
    auto user = kit::TTimer::New(300, [&] {
        if (kit::TDialog* alert = shownDialog("Alert")) {
            alert->End();
        } else if (kit::TDialog* crash = shownDialog(program)) {
            if (!screenshot) screenshot = backend->CaptureClient(*crash);
            if (++tries > 10) {
                crash->End();
                return;
            }
            kit::Rect button = crash->ControlById(kCrashDontSend)->RectInTopLevel();
            kit::Point at = backend->ClientToScreen(
                *crash, {button.left + button.width() / 2, button.top + button.height() / 2});
            wxUIActionSimulator input;
            input.MouseMove(at.x, at.y);
            input.MouseClick();
        }
    });
    user->Activate();
    rt::Error error = rt::standardError(rt::GenCode::Argument, 1081, "+");
    ::testing::internal::CaptureStderr();
    int exitCode = runToEnd(error);
    std::string printed = ::testing::internal::GetCapturedStderr();
    user->End();
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(printed, "");
    EXPECT_LE(tries, 10) << "the click on \"No enviar\" did not close the dialog";
    ASSERT_NE(screenshot, nullptr);
    std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(artifacts);
    screenshot->SavePng(artifacts / "crash_dialog.png");
    // The header is white where the notice stands.
    EXPECT_EQ(screenshot->PixelAt(4, 4), 0xFFFFFFu);
}

}  // namespace
}  // namespace kx::errors
