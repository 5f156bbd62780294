// The recorder in kxdemo under Xvfb: another process asks for a window's script, the replay drives that
// real window with the display's own mouse and keyboard, and the editor "Scripts" is photographed (kept in
// artifacts/).

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "host/kxdemo/main_window.h"
#include "host/kxdemo/program_functions.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/messages.h"
#include "platform/kit/recorder_functions.h"
#include "platform/os/windows_path.h"
#include "tests/support/file_text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/support/temp_data_root.h"
#include "tests/support/testtool/replay.h"
#include "tests/support/xvfb.h"
#include "tests/tools/kxpanel/panel_process.h"
#include "testscript/registration.h"
#include "testscript/script_request.h"
#include "testscript/script_text.h"
#include "testscript/store_folder.h"

namespace kx::testscript {
namespace {

using rt::Value;

// The program's events for a while: what the display sent is handled before the next action.
void settle(kit::TWindow& window, std::chrono::milliseconds span = std::chrono::milliseconds(250)) {
    // The deadline is fixed once, so the loop runs for the whole span however many events arrive;
    // each round handles what is already queued with SysRefresh, then hands the backend's Wait a
    // 20 and the window before checking the clock again.
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        kit::SysRefresh();
        kit::CurrentBackend().Wait(20, window);
    }
}

// The replay's actions as the display's mouse and keyboard (X input).
class DisplayInput : public kxtest::testtool::Input {
  public:
    // The backend is held by reference, so it must outlive this input; it is needed for
    // ClientToScreen, because the simulator moves the pointer in screen coordinates.
    explicit DisplayInput(kit::wx::WxBackend& backend) : backend_(backend) {}

    // The click point is relative to the control: adding the control's rectangle in its top-level
    // window gives top-level client coordinates, which ClientToScreen turns into screen pixels,
    // e.g. a control at left 80, top 20 clicked at (5, 5) gives client point (85, 25).
    void Click(kit::TWindow& oControl, kit::Point at) override {
        const kit::Rect rect = oControl.RectInTopLevel();
        const kit::Point screen =
            backend_.ClientToScreen(*oControl.TopLevel(), {rect.left + at.x, rect.top + at.y});
        // The pointer is moved and the events settled before pressing, so the press goes to
        // whatever is under the pointer by then; the second settle lets the click's handler run
        // before the replay's next step.
        simulator_.MouseMove(screen.x, screen.y);
        settle(*oControl.TopLevel());
        simulator_.MouseClick();
        settle(*oControl.TopLevel());
    }
    // Only Return, Home and Down are mapped by name; any other virtual key is sent as Right.
    void Key(kit::TWindow& oControl, unsigned nVirtualKey) override {
        simulator_.Char(nVirtualKey == kit::VK_RETURN ? WXK_RETURN
                        : nVirtualKey == kit::VK_HOME ? WXK_HOME
                        : nVirtualKey == kit::VK_DOWN ? WXK_DOWN
                                                      : WXK_RIGHT);
        settle(*oControl.TopLevel());
    }
    void Chars(kit::TWindow& oControl, const std::string& cText) override {
        for (char c : cText) {
            // Character 1 in the replay's text is sent as Control+A; every other byte is widened
            // through unsigned char so bytes above 127 do not become negative key codes.
            if (c == '\x01')
                simulator_.Char('A', wxMOD_CONTROL);
            else
                simulator_.Char(static_cast<unsigned char>(c));
        }
        // One settle after the whole text, not after each character.
        settle(*oControl.TopLevel());
    }

  private:
    kit::wx::WxBackend& backend_;
    wxUIActionSimulator simulator_;
};

// Needs a running Xvfb; KX_HEADLESS is cleared before the display backend is installed, and the
// ASSERT stops the test if wx cannot start on that display.
TEST(RecorderInKxdemo, TheRequestedScriptReplaysOnTheRealWindowAndTheEditorIsShown) {
    kxtest::PrivateIpcFolder ipc;
    kxtest::TempDataRoot store;
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    unsetenv("KX_HEADLESS");
    ASSERT_TRUE(kit::wx::InstallDisplayBackend()) << "wx did not start on " << xvfb.display();
    // The cast is checked because DisplayInput and the screenshot need the wx backend's own
    // ClientToScreen and CaptureClient.
    auto* backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
    ASSERT_NE(backend, nullptr);
    kxdemo::RegisterProgramFunctions();
    // The store is given as the Windows form of the temporary folder's Linux path, so the script
    // files written on request can be read back from store below.
    SETPATHSTORE(os::windowsPathFromLinux(store.path()));

    // The field's value starts as ten blanks; the recorded script is expected to set ten 1s into
    // it.
    Value name = Value::string("          ");
    int accepted = 0;
    std::shared_ptr<kit::TGet> field;
    kxtest::CommandRun sent;
    kxtest::CommandRun sentToMain;
    std::string script;
    std::string mainScript;
    std::vector<kxtest::testtool::TraceLine> trace;
    std::string replayError;
    std::shared_ptr<kit::Image> screenshot;
    kxdemo::MakeMainWindow();
    // Everything that needs the event loop runs inside this callback, and results are only copied
    // into the locals above; all checks wait until RunMainWindow has returned.
    kxdemo::RunMainWindow([&] {
        auto dialog = kit::TDialog::NewInMemory(60, 60, 200, 360, "Clientes");
        std::make_shared<kit::TSay>()->New(
            20, 10, [] { return std::string("Nombre"); }, dialog.get(), "", nullptr, false, false, false,
            true, std::nullopt, std::nullopt, 60, 16);
        field = std::make_shared<kit::TGet>();
        field->New(20, 80, kit::SetGetBlock(name), dialog.get(), 120, 22);
        std::make_shared<kit::TButton>()->New(
            70, 10, "&Aceptar", dialog.get(), [&] { ++accepted; }, 80, 26);
        dialog->Activate({.lModal = false});
        settle(*dialog);

        // Another process asks the window of that title for its script file.
        auto ask = [&](const std::string& cCaption) {
            // kxpanel runs on another thread because this thread must keep settling the dialog
            // while kxpanel waits, or the answer could not be produced.
            auto sender = std::async(std::launch::async, [cCaption] {
                return kxtest::RunCommand(
                    KX_KXPANEL_PATH, {"send", "--caption", cCaption, "--registered", "WM_SCRIP_TESTPARNER",
                                      "--wparam", "10000", "--lparam", "4"});
            });
            // Waits at most 15 seconds, settling the dialog 20 ms at a time; if kxpanel has not
            // finished by then, an empty CommandRun is returned and its empty output fails the
            // check after the loop.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (sender.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
                   std::chrono::steady_clock::now() < deadline)
                settle(*dialog, std::chrono::milliseconds(20));
            return sender.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                       ? sender.get()
                       : kxtest::CommandRun{};
        };
        // The dialog is expected to answer "result 1" and write Clientes.src; the main window,
        // asked next, answers "result 0" and writes kxdemo.src.
        sent = ask("Clientes");
        script = kxtest::fileText(store / "Clientes.src");
        sentToMain = ask("kxdemo");
        mainScript = kxtest::fileText(store / "kxdemo.src");

        DisplayInput input(*backend);
        // A ReplayError is kept as text rather than left to escape, so the windows below are still
        // closed and the loop can end; the text is checked to be empty afterwards.
        try {
            trace = kxtest::testtool::Replay(script, EXE(), input);
        } catch (const kxtest::testtool::ReplayError& error) {
            replayError = error.what();
        }
        // Assign copies the field's text back into name, which is how the test sees what was typed
        // on the display.
        field->Assign();

        // With 2 as the last argument, SCRIPT is followed by a lookup of the window titled
        // Scripts, whose client area is captured.
        SCRIPT(0, 0, dialog->hWnd, 2);
        kit::TWindow* scripts = kit::WindowFromHandle(kit::FINDWINDOW("Scripts"));
        // If the editor did not open, screenshot stays null and the ASSERT after the loop reports
        // it; the window is closed through a TDialog cast.
        if (scripts != nullptr) {
            settle(*scripts, std::chrono::milliseconds(500));
            screenshot = backend->CaptureClient(*scripts);
            static_cast<kit::TDialog*>(scripts)->End();
        }
        dialog->End();
        kxdemo::MainWindow()->End();
    });
    // The main window is forgotten and the backend reset to null after the loop, so nothing later
    // in the process keeps using this wx backend.
    kxdemo::ForgetMainWindow();
    kit::SetBackend(nullptr);

    EXPECT_EQ(sent.output, "result 1\n");
    EXPECT_TRUE(script.starts_with("\r\nSub Main()\r\n")) << script;
    EXPECT_NE(script.find("EditBox(\"Label=Nombre\").SetText \"1111111111\"\r\n"), std::string::npos)
        << script;
    EXPECT_EQ(sentToMain.output, "result 0\n") << "a window, not a dialog, answers 0";
    EXPECT_NE(mainScript.find("Caption='kxdemo'"), std::string::npos) << mainScript;
    EXPECT_EQ(replayError, "");
    // ASSERT rather than EXPECT, because trace[1] is read on the next line.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[1], (kxtest::testtool::TraceLine{6, field->nId, "SetText", "1111111111"}));
    EXPECT_EQ(name.string(), "1111111111") << "typed on the display";
    EXPECT_EQ(accepted, 1) << "clicked on the display";
    ASSERT_NE(screenshot, nullptr) << "the editor opened";
    // The picture goes into artifacts under the working directory, which is created when missing.
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(screenshot->SavePng(folder / "recorder_scripts.png"));
}

}  // namespace
}  // namespace kx::testscript
