// kxdemo's main window in a real window under Xvfb: its frame with the menu, the bar and the message bar, and
// a message another program sends it listed in "Mensajes externos". The screenshot is kept in artifacts/.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "host/hook_table.h"
#include "host/kxdemo/demo_functions.h"
#include "host/kxdemo/demo_hooks.h"
#include "host/kxdemo/demo_windows.h"
#include "host/kxdemo/main_window.h"
#include "host/kxdemo/message_log.h"
#include "host/kxdemo/program_functions.h"
#include "platform/db/engine.h"
#include "platform/db/engine_functions.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/backend/wx/wx_backend.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/image.h"
#include "platform/kit/mdi/mdi_child.h"
#include "platform/kit/message_loop.h"
#include "platform/os/windows_path.h"
#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/support/xvfb.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace kx::kxdemo {
namespace {

TEST(KxdemoWindow, AMessageFromAnotherProgramIsListedInMensajesExternos) {
    kxtest::PrivateIpcFolder ipc;
    kxtest::XvfbSession xvfb;
    KXTEST_REQUIRE_XVFB(xvfb);
    unsetenv("KX_HEADLESS");
    ASSERT_TRUE(kit::wx::InstallDisplayBackend()) << "wx did not start on " << xvfb.display();
    auto* backend = dynamic_cast<kit::wx::WxBackend*>(&kit::CurrentBackend());
    ASSERT_NE(backend, nullptr);
    RegisterProgramFunctions();
    // Logging starts before the main window exists, so the message sent later is recorded.
    // RefreshMessagesWindow is handed to it.
    StartMessageLog(RefreshMessagesWindow);

    std::shared_ptr<kit::Image> screenshot;
    kxtest::CommandRun sent;
    std::vector<std::string> listed;
    MakeMainWindow();
    RunMainWindow([&] {
        // The Mensajes externos window is opened before anything is sent.
        rt::callFunction("KXDEMO_MENSAJES", {});
        // kxpanel runs on another thread because RunCommand waits for it to end. This thread must
        // keep pumping the window so the message can be answered; a synchronous call would block
        // both sides until the sender gave up.
        auto sender = std::async(std::launch::async, [] {
            return kxtest::RunCommand(
                KX_KXPANEL_PATH, {"send", "--caption", "kxdemo", "--copydata", "1013", "--hex", "39300000"});
        });
        // The loop ends once a message is logged and the sender has finished, or after 10 seconds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((LoggedMessages().empty() ||
                sender.wait_for(std::chrono::seconds(0)) != std::future_status::ready) &&
               std::chrono::steady_clock::now() < deadline) {
            kit::SysRefresh();
            kit::CurrentBackend().Wait(20, *MainWindow());
        }
        // One last refresh so the list shows everything logged before it is read.
        kit::SysRefresh();
        sent = sender.get();
        auto* list = dynamic_cast<kit::TListBox*>(OpenMessagesWindow().oClient.get());
        if (list) listed = list->aItems;
        // Captured before End, while the frame is still on screen.
        screenshot = backend->CaptureClient(*MainWindow());
        MainWindow()->End();
    });
    ForgetMainWindow();
    kit::SetBackend(nullptr);

    EXPECT_EQ(sent.exitCode, 0) << sent.output;  // answered
    ASSERT_EQ(LoggedMessages().size(), 1u);
    EXPECT_EQ(LoggedMessages()[0].nCode, 1013u);
    EXPECT_EQ(LoggedMessages()[0].nSize, 4u);
    EXPECT_GT(LoggedMessages()[0].nSenderPid, 0);
    // The sender's process id differs from this process, so the message came from another program.
    EXPECT_NE(LoggedMessages()[0].nSenderPid, getpid());
    ASSERT_EQ(listed.size(), 1u);
    // The expected line uses two spaces between code, size and kind.
    EXPECT_NE(listed[0].find("WM_COPYDATA  1013  4 bytes"), std::string::npos) << listed[0];
    ASSERT_NE(screenshot, nullptr);
    const auto folder = std::filesystem::current_path() / "artifacts";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(screenshot->SavePng(folder / "kxdemo_main_window.png"));
}

TEST(KxdemoWindow, GanchosListsEveryHookWithWhoAnswersIt) {
    kxtest::PrivateIpcFolder ipc;
    host::RegisterHooks();
    DemoHooks demoHooks;
    host::SetHooks(&demoHooks);
    RegisterDemoFunctions();
    std::vector<std::string> listed;
    MakeMainWindow();
    RunMainWindow([&] {
        rt::callFunction("KXDEMO_GANCHOS", {});
        rt::callFunction("KXDEMO_GANCHOS", {});  // brought forward, not opened twice
        auto* list = dynamic_cast<kit::TListBox*>(OpenHooksWindow().oClient.get());
        if (list) listed = list->aItems;
        MainWindow()->End();
    });
    ForgetMainWindow();
    // One listed line for each entry of the hook table.
    ASSERT_EQ(listed.size(), host::HookTable().size());
    EXPECT_EQ(listed.front(), "__PRODUCT: predeterminado");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "OWND: kxdemo"), listed.end());
    EXPECT_EQ(listed.back(), "LINEALISTADO: nadie");  // the print layer is not linked here
}

TEST(KxdemoWindow, ItsUserConfigurationEditsTheExtraFieldOfTheCurrentRow) {
    kxtest::PrivateIpcFolder ipc;
    db::registerEngineFunctions();
    DemoHooks demoHooks;
    rt::Value fields = demoHooks.KX_ACONFIG();
    ASSERT_EQ(fields.array().size(), 1u);
    // A two-character code field, followed by the field the hook describes.
    rt::Value structure =
        rt::Value::arrayOf({rt::Value::arrayOf({rt::Value::string("CCODIGO"), rt::Value::string("C"),
                                                rt::Value::integer(2), rt::Value::integer(0)}),
                            fields.array().at(1)});
    std::string file = os::windowsPathFromLinux(ipc.around() / "Config.dbf");
    ASSERT_TRUE(db::createTable(file, structure));
    ASSERT_TRUE(db::useArea(true, file, "CONFIG", false, false));
    // The blank row is the current row that the hook edits.
    ASSERT_TRUE(db::appendBlank());
    using kit::headless::Script;
    {
        kit::headless::ScopedHeadless headless(
            Script().Type(101, "Hola").Click(kit::IDOK).In(rt::toCp1252("Configuración del usuario")));
        demoHooks.KX_USERCONFIG("CONFIG");
    }
    // Field 2 is the hook's extra field, right-trimmed of its padding.
    EXPECT_EQ(rt::rtrim(db::fieldGet(2).text()), "Hola");
    {
        kit::headless::ScopedHeadless headless(Script().Type(101, "Adios").Click(kit::IDCANCEL));
        demoHooks.KX_USERCONFIG("CONFIG");
    }
    // Cancel leaves the value accepted earlier.
    EXPECT_EQ(rt::rtrim(db::fieldGet(2).text()), "Hola");
    db::workspace().closeAll();
}

}  // namespace
}  // namespace kx::kxdemo
