// The users window in kxdemo's real main window under Xvfb: opened from the "Usuarios" item of the menu the
// edition's menu table builds, a user added with the desktop's own mouse and keyboard, the row on disk
// afterwards. The screenshot is kept in artifacts/.

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "host/hook_table.h"
#include "host/hooks.h"
#include "host/kxdemo/main_window.h"
#include "host/kxdemo/program_functions.h"
#include "host/kxdemo/session.h"
#include "menus/menu_objects.h"
#include "platform/db/engine.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/bar.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/input.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/mdi/mdi_client.h"
#include "platform/kit/mdi/mdi_frame.h"
#include "platform/kit/menu/menu.h"
#include "platform/kit/menu/menu_item.h"
#include "platform/kit/messages.h"
#include "platform/kit/timer.h"
#include "platform/os/windows_path.h"
#include "platform/rt/clock.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/support/xvfb.h"
#include "tests/tools/kxpanel/panel_process.h"
#include "users/cipher.h"
#include "users/current_user.h"
#include "users/user_tables.h"
#include "users/users_window.h"

namespace kx::users {
namespace {

using rt::Value;

// One step of a person at the desktop: done when `ready` holds, by `act`.
struct Step {
    // Named in the failure message when the run stops before this step.
    const char* what;
    // Polled on every timer tick until it holds; act then runs once.
    std::function<bool()> ready;
    std::function<void()> act;
};

// Captions are compared byte for byte, so a title must be in Windows-1252 and keep any leading
// space, as " Añadir usuario" does. Returns null when no such dialog is open.
kit::TDialog* dialogTitled(const std::string& cTitle) {
    for (kit::TWindow* window : kit::TopLevelWindows())
        if (auto* dialog = dynamic_cast<kit::TDialog*>(window); dialog && window->cCaption == cTitle)
            return dialog;
    return nullptr;
}

// Looks only at the dialog's direct children and returns null when no child has the id.
kit::TWindow* controlOf(kit::TWindow& dialog, int nId) {
    for (const auto& child : dialog.Children())
        if (child->nId == nId) return child.get();
    return nullptr;
}

// Searches depth first through each submenu and returns the first item whose prompt matches
// exactly, "&" included. A null menu yields null.
std::shared_ptr<kit::TMenuItem> itemOf(const std::shared_ptr<kit::TMenu>& menu, const std::string& cPrompt) {
    if (!menu) return nullptr;
    for (const auto& item : menu->aItems) {
        if (item->cPrompt == cPrompt) return item;
        if (auto found = itemOf(item->oSubMenu, cPrompt)) return found;
    }
    return nullptr;
}

class UsersWindowReal : public ::testing::Test {
  protected:
    void SetUp() override {
        KXTEST_REQUIRE_XVFB(xvfb);
        unsetenv("KX_HEADLESS");
        // The installer tool fills root with edition M, one company and three rows. A nonzero exit
        // stops the test before any window is made.
        ASSERT_EQ(kxtest::RunCommand(KX_MKINSTALL_PATH,
                                     {"--edition", "M", "--companies", "1", "--rows", "3", root().string()})
                      .exitCode,
                  0);
        ASSERT_TRUE(kit::wx::InstallDisplayBackend());
        // The wx backend is required because the test converts client points to the screen and
        // captures the client area through it.
        backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
        ASSERT_NE(backend, nullptr);
        rt::setClock(nullptr);
        // The program's functions are registered before the test calls OMENUINIT by name.
        kxdemo::RegisterProgramFunctions();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: main window, backend and hooks, then every open area.
        kxdemo::ForgetMainWindow();
        kit::SetBackend(nullptr);
        host::SetHooks(nullptr);
        db::workspace().closeAll();
    }
    std::filesystem::path root() const { return ipc.around() / "inst"; }

    // The centre of a control on the screen.
    // The centre of a control on the screen; of an edit field, its first character, where the caret goes.
    kit::Point centreOf(kit::TWindow& control) {
        const kit::Rect r = control.RectInTopLevel();
        // For a control from left 10 to right 110 and top 20 to bottom 40, an edit field is
        // clicked at (13, 30), before its first character. Any other control is clicked at (60,
        // 30). Both points are then turned into screen coordinates.
        const int x = dynamic_cast<kit::TGet*>(&control) ? r.left + 3 : (r.left + r.right) / 2;
        return backend->ClientToScreen(*control.TopLevel(), {x, (r.top + r.bottom) / 2});
    }
    void click(kit::TWindow* control) {
        // A missing control gets no click, so the next step's ready check stays false until the
        // deadline ends the run.
        if (!control) return;
        const kit::Point at = centreOf(*control);
        input.MouseMove(at.x, at.y);
        input.MouseClick();
    }

    kxtest::PrivateIpcFolder ipc;
    kxtest::XvfbSession xvfb;
    kit::wx::WxBackend* backend = nullptr;
    wxUIActionSimulator input;
};

TEST_F(UsersWindowReal, AUserAddedWithRealClicksIsOnDisk) {
    kxdemo::StartLibrary(os::windowsPathFromLinux(root()));
    KXW_CREAUSUARIOS(true);
    // The user with code 00 is made current before the main window and its menu are built.
    CCODUSER(Value::string("00"));
    kxdemo::MakeMainWindow();
    const Value menu = rt::callFunction("OMENUINIT", {Value::logical(true), Value::logical(true)});
    kxdemo::ShowMenu(menu);
    // The menu table installed for the edition must hold this prompt, or the test stops here.
    const std::shared_ptr<kit::TMenuItem> item = itemOf(menus::MenuOf(menu), "&Usuarios");
    ASSERT_NE(item, nullptr) << "the menu table's row";

    // Dialog captions are compared in Windows-1252, so the expected titles are converted from the
    // source's UTF-8.
    const std::string cAdd = rt::toCp1252(" Añadir usuario");
    const std::string cDefine = rt::toCp1252("Definir nueva contraseña");
    const std::string cConfig = rt::toCp1252("Configuración del usuario");
    auto shown = [](const std::string& cTitle) {
        return [cTitle] { return dialogTitled(cTitle) != nullptr; };
    };
    auto clickOn = [&](const std::string& cTitle, int nId) {
        return [this, cTitle, nId] { click(controlOf(*dialogTitled(cTitle), nId)); };
    };
    // The keys, once the click put the focus in the field.
    auto focused = [](const std::string& cTitle, int nId) {
        // Keys are typed only once the clicked field has the focus, so they reach that field and
        // not the one before it.
        return [cTitle, nId] {
            kit::TDialog* dialog = dialogTitled(cTitle);
            kit::TWindow* control = dialog ? controlOf(*dialog, nId) : nullptr;
            return control && control->HasFocus();
        };
    };
    auto type = [&](const char* text) { return [this, text] { input.Text(text); }; };
    // What a field shows, once the display has handed the typed keys over.
    auto holds = [](const std::string& cTitle, int nId, const std::string& cText) {
        // The match is a prefix, so the field may show more after the typed text. It holds once
        // the keys have reached the control.
        return [cTitle, nId, cText] {
            kit::TDialog* dialog = dialogTitled(cTitle);
            auto* get = dialog ? dynamic_cast<kit::TGet*>(controlOf(*dialog, nId)) : nullptr;
            return get && get->cText().starts_with(cText);
        };
    };
    // Each step is one input of the person; the program answers it from the loop between two steps.
    std::vector<Step> steps = {
        {"the window from the menu", [] { return true; }, [&] { item->bAction(); }},
        {"Añadir on the bar", [] { return OpenUsersWindow() != nullptr; },
         [&] { click(OpenUsersWindow()->oBar->aControls.at(0).get()); }},
        {"into the name", shown(cAdd), clickOn(cAdd, 110)},
        {"the name", focused(cAdd, 110), type("Luis")},
        {"define the password", holds(cAdd, 110, "Luis"), clickOn(cAdd, 200)},
        {"into the password", shown(cDefine), clickOn(cDefine, 100)},
        {"the password", focused(cDefine, 100), type("Clave 2012")},
        {"into the confirmation", holds(cDefine, 100, "Clave 2012"), clickOn(cDefine, 110)},
        {"the confirmation", focused(cDefine, 110), type("Clave 2012")},
        {"accept the password", holds(cDefine, 110, "Clave 2012"), clickOn(cDefine, 550)},
        {"accept the user", [&] { return !dialogTitled(cDefine); }, clickOn(cAdd, 550)},
        {"his configuration", shown(cConfig), clickOn(cConfig, kit::IDOK)},
    };
    // Index of the next step, and so the count of steps done, reported when the run stops early.
    std::size_t done = 0;
    std::shared_ptr<kit::Image> screenshot;
    // The whole run, the steps and the closing, gets 40 seconds of wall time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    std::shared_ptr<kit::TTimer> driver;
    kxdemo::RunMainWindow(
        [&] {
            // Each tick runs at most one step and returns, so the program's loop handles that
            // input before the next ready check.
            driver = kit::TTimer::New(150, [&] {
                const bool late = std::chrono::steady_clock::now() > deadline;
                if (done < steps.size() && !late) {
                    if (!steps[done].ready()) return;
                    Step& step = steps[done++];
                    step.act();
                    return;
                }
                // After the last step the driver waits for the Añadir dialog to close, unless the
                // deadline has passed.
                if (!late && dialogTitled(cAdd)) return;
                // The driver stops itself and captures the main window. It then ends every dialog,
                // the users window and the main window, so RunMainWindow returns whether or not
                // the steps finished.
                driver->DeActivate();
                screenshot = backend->CaptureClient(*kxdemo::MainWindow());
                for (kit::TWindow* window : kit::TopLevelWindows())
                    if (auto* dialog = dynamic_cast<kit::TDialog*>(window)) dialog->End();
                if (UsersWindow* w = OpenUsersWindow()) w->oWnd->End();
                kxdemo::MainWindow()->End();
            });
            driver->Activate();
        },
        [] { return true; });

    EXPECT_EQ(done, steps.size()) << "stopped before: " << (done < steps.size() ? steps[done].what : "");
    ASSERT_NE(screenshot, nullptr);
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(screenshot->SavePng(folder / "users_window.png"));
    // Every area is closed before the table is opened again, so the row is read from the file on
    // disk.
    db::workspace().closeAll();
    ASSERT_TRUE(db::useArea(true, StartFile("Usuarios.dbf"), "READER", true, false));
    ASSERT_TRUE(db::setOrder(Value::integer(1)));
    // In the installation this test built, the new user's code is expected to be 01.
    ASSERT_TRUE(db::seek(Value::string("01"), false)) << "the new user's row";
    EXPECT_EQ(rt::rtrim(db::fieldGet(db::fieldPos("CNOMBRE")).text()), "Luis");
    // The password is compared in its stored form for width 20, not as typed.
    EXPECT_EQ(db::fieldGet(db::fieldPos("CCLAVE")).string(), StoredForm("Clave 2012", 20));
    db::workspace().closeCurrent();
}

}  // namespace
}  // namespace kx::users
