// In real windows under Xvfb: a group added in the groups window with the desktop's own mouse and keyboard
// is on disk without any access, and the window's screenshot is kept in artifacts/.

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "foundation/settings.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/timer.h"
#include "platform/rt/clock.h"
#include "platform/rt/text.h"
#include "tests/support/wx_serve.h"
#include "tests/support/xvfb.h"
#include "tests/users/users_fixture.h"
#include "users/groups_window.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

class RealGroupsWindow : public kxtest::UsersTest {
  protected:
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        unsetenv("KX_HEADLESS");
        ASSERT_TRUE(kit::wx::InstallDisplayBackend());
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
        rt::setClock(nullptr);  // real windows wait on the system's clock
        install();
        makeMenuTable(EditionMenuTable() + ".dbf", {{0, "&Archivo"}, {1, "&Salir"}, {3, ""}, {4, ""}});
    }
    void TearDown() override {
        kit::SetBackend(nullptr);
        rt::setClock(&clock);
    }
    static kit::TDialog* dialogTitled(const std::string& cTitle) {
        for (kit::TWindow* window : kit::TopLevelWindows())
            if (window->cCaption == cTitle && window->lCreated) return dynamic_cast<kit::TDialog*>(window);
        return nullptr;
    }
    // A person's click at the middle of a dialog's control, the pointer resting before and after.
    void click(kit::TDialog& dialog, int nId) {
        const kit::Rect r = dialog.ControlById(nId)->RectInTopLevel();
        const kit::Point at =
            backend->ClientToScreen(dialog, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        input.MouseMove(at.x, at.y);
        rest();
        input.MouseClick();
        rest();
    }
    static void rest() { kxtest::serveFor(std::chrono::milliseconds(80)); }
    // Runs `step` every quarter of a second. Each tick first hands on to a fresh timer, so the ticks go on in
    // a dialog that the step's input opens (a timer does not fire again while its own action runs).
    void tickEvery(const std::function<void()>& step) {
        timers.push_back(kit::TTimer::New(250, [this, step] {
            timers.back()->DeActivate();
            tickEvery(step);
            step();
        }));
        timers.back()->Activate();
    }
    void stopTicking() { timers.back()->DeActivate(); }

    std::vector<std::shared_ptr<kit::TTimer>>
        timers;  // kept: an action may still run when its successor is made

    kxtest::XvfbSession xvfb;  // first made, last gone: the windows go while the display is there
    kit::wx::WxBackend* backend = nullptr;
    wxUIActionSimulator input;  // made once the display is there
};

TEST_F(RealGroupsWindow, AGroupAddedWithTheMouseAndKeyboardIsOnDisk) {
    const std::string cGroups = " Grupos de usuarios", cAdd = rt::toCp1252("Añadir grupo de usuarios");
    std::shared_ptr<kit::Image> screenshot;
    int nStep = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each tick takes the next step once the window it needs is there; past the deadline every dialog ends.
    tickEvery([&] {
        kit::TDialog* groups = dialogTitled(cGroups);
        kit::TDialog* add = dialogTitled(cAdd);
        if (std::chrono::steady_clock::now() > deadline) {
            stopTicking();
            for (kit::TWindow* window : kit::TopLevelWindows())
                if (auto* dialog = dynamic_cast<kit::TDialog*>(window)) {
                    ADD_FAILURE() << "still open: " << rt::toUtf8(dialog->cCaption) << " at step " << nStep;
                    dialog->End();
                }
            return;
        }
        if (nStep == 0 && groups) {
            nStep = 1;
            click(*groups, 201);
        } else if (add && nStep >= 1 && nStep <= 5) {
            // The code (the field that has the focus), its description, accept: one step a tick.
            const std::function<void()> steps[] = {[&] { input.Text("caj"); }, [&] { input.Char(WXK_TAB); },
                                                   [&] { input.Text("Caja"); }, [&] { rest(); },
                                                   [&] { click(*add, 550); }};
            steps[nStep - 1]();
            ++nStep;
        } else if (nStep == 6 && groups && !add) {
            nStep = 7;
            screenshot = backend->CaptureClient(*groups);
            click(*groups, 206);
        }
    });
    EXPECT_TRUE(GroupsWindowOnItsOwn(nullptr));
    stopTicking();
    EXPECT_EQ(nStep, 7);
    ASSERT_NE(screenshot, nullptr);
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    screenshot->SavePng(folder / "grupos.png");
    const std::string rows = dbfread("GrpUser.dbf");
    EXPECT_NE(rows.find("CAJ"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Caja"), std::string::npos) << rows;
    EXPECT_NE(rows.find(std::string(255, '0')), std::string::npos) << rows;
}

}  // namespace
}  // namespace kx::users
