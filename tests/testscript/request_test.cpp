// The test tool's request: the store folder, the script file, the clipboard, the inspection report, and the
// request arriving from another process.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <regex>
#include <sstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/cbrowse.h"
#include "platform/kit/controls/folder.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/list_box.h"
#include "platform/kit/controls/meter.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/dialog.h"
#include "platform/kit/message_loop.h"
#include "platform/os/windows_path.h"
#include "platform/rt/text.h"
#include "tests/errors/fake_desktop.h"
#include "tests/support/file_text.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/support/temp_data_root.h"
#include "tests/tools/kxpanel/panel_process.h"
#include "testscript/registration.h"
#include "testscript/script_request.h"
#include "testscript/script_text.h"
#include "testscript/store_folder.h"
#include "testscript/test_partner.h"
#include "ui/window_hooks.h"

namespace {

using namespace kx::kit;
using kx::rt::Value;
using namespace kx::testscript;
namespace fs = std::filesystem;

// Every window of this program, from its first test on, is published in one private folder: the platform
// keeps the folder it opened first, and windows published in the user's own folder would meet other
// programs'.
const kxtest::PrivateIpcFolder processIpc;

// True only when one recorded text equals this text exactly; a partial match does not count.
bool drew(const headless::Recorded& box, const std::string& text) {
    return std::find(box.aTexts.begin(), box.aTexts.end(), text) != box.aTexts.end();
}

// Each test gets its own store folder for scripts and its own program folder as working directory,
// where the report info.htm is written; a test queues a Return on the headless script before any
// request that shows a message box.
class Request : public ::testing::Test {
  public:
    Request() {
        setProgramNameForScripts("TABRIXWN.EXE");
        // The store is the Windows form of the temporary folder's path; the destructor restores
        // the working directory, then the store, then the program name.
        SETPATHSTORE(kx::os::windowsPathFromLinux(store.path()));
        previous = fs::current_path();
        // The previous directory is kept first, because the destructor returns to it.
        fs::current_path(program.path());
    }
    ~Request() override {
        fs::current_path(previous);
        SETPATHSTORE("c:\\");
        setProgramNameForScripts(std::nullopt);
    }

    kxtest::TempDataRoot store;
    kxtest::TempDataRoot program;
    fs::path previous;
    headless::ScopedHeadless headless{headless::Script()};
    // Sixteen fixed slots so the references returned by variable() stay valid; smallDialog uses
    // one and reportedDialog three more.
    std::vector<Value> variables = std::vector<Value>(16);
    int used = 0;

    Value& variable(Value value) {
        variables[used] = std::move(value);
        return variables[used++];
    }
    // The order of creation matters: aControls[0] is the label, [1] the get and [2] the button,
    // which reportedDialog relies on.
    std::shared_ptr<TDialog> smallDialog(const std::string& title) {
        auto dialog = TDialog::NewInMemory(0, 0, 200, 300, title);
        auto say = std::make_shared<TSay>();
        say->New(
            10, 10, [] { return std::string("Nombre"); }, dialog.get(), "", nullptr, false, false, false,
            true, std::nullopt, std::nullopt, 60, 16);
        std::make_shared<TGet>()->New(10, 80, SetGetBlock(variable(Value::string("Ana  "))), dialog.get(), 80,
                                      20);
        std::make_shared<TButton>()->New(50, 10, "&Aceptar", dialog.get(), nullptr, 60, 22);
        return dialog;
    }
};

// SECUREPATH trims blanks and adds a backslash only when none ends the path; SETPATHSTORE returns
// what it was given, untrimmed, while ScriptFilePath uses the secured form. A blank title gives
// Noname, and the last example shows a title reduced to one plain file name inside the store.
TEST_F(Request, TheStoreFolderEndsInABackslashAndATitleNeverLeavesIt) {
    EXPECT_EQ(SECUREPATH("  d:\\scripts "), "d:\\scripts\\");
    EXPECT_EQ(SECUREPATH("d:\\scripts\\"), "d:\\scripts\\");
    SETPATHSTORE("c:\\");
    EXPECT_EQ(ScriptFilePath("Clientes"), "c:\\Clientes.src");
    EXPECT_EQ(SETPATHSTORE("d:\\scripts "), "d:\\scripts ");
    EXPECT_EQ(ScriptFilePath("Clientes"), "d:\\scripts\\Clientes.src");
    SETPATHSTORE("");
    EXPECT_EQ(ScriptFilePath(""), "c:\\Noname.src") << "a cleared store counts as c:\\";
    EXPECT_EQ(ScriptFilePath("   "), "c:\\Noname.src");
    EXPECT_EQ(ScriptFilePath("..\\..\\etc/pass:wd*?"), "c:\\____etc_pass_wd__.src");
}

TEST_F(Request, AScriptFileIsWrittenInTheStoreUnderTheWindowsTitle) {
    auto dialog = smallDialog("Clientes");
    std::string expected = TTestPartner::New(*dialog)->GenScript();
    // With 4, SCRIPT writes the same text GenScript produces to the store under the dialog's
    // title, and shows no message box.
    SCRIPT(0, 0, dialog->hWnd, 4);
    EXPECT_EQ(kxtest::fileText(store / "Clientes.src"), expected);
    EXPECT_NE(expected.find("Sub Main()\r\n"), std::string::npos) << expected;
    EXPECT_TRUE(headless->Recordings().empty()) << "a titled window asks nothing";

    auto untitled = smallDialog("");
    // The untitled dialog's message box is answered by this queued Return; the script is then
    // saved as Noname.src.
    headless->GetScript().Key(VK_RETURN);
    SCRIPT(0, 0, untitled->hWnd, 4);
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_TRUE(drew(headless->Recordings()[0], "no tiene titulo"));
    EXPECT_TRUE(fs::exists(store / "Noname.src"));
}

TEST_F(Request, TheClipboardGetsTheScriptAndTheUserIsTold) {
    auto dialog = smallDialog("Clientes");
    headless->GetScript().Key(VK_RETURN);
    // With 3, the text goes to the clipboard and one box, whose title is compared in cp1252, tells
    // the user so; a handle with no window adds no box.
    SCRIPT(0, 0, dialog->hWnd, 3);
    EXPECT_EQ(headless->GetClipboardText(), TTestPartner::New(*dialog)->GenScript());
    ASSERT_EQ(headless->Recordings().size(), 1u);
    EXPECT_EQ(headless->Recordings()[0].cTitle, kx::rt::toCp1252("Atención"));
    EXPECT_TRUE(drew(headless->Recordings()[0], "Script enviado al portapapeles"));
    SCRIPT(0, 0, 987654, 3);  // no such window
    EXPECT_EQ(headless->Recordings().size(), 1u);
}

// Builds controls of many kinds, including a folder whose pages each hold a label, so the report
// golden covers nested controls.
std::shared_ptr<TDialog> reportedDialog(Request& test) {
    auto dialog = test.smallDialog("Clientes <1>");
    // The cast relies on smallDialog's order, aControls[1] being the get.
    static_cast<TGet&>(*dialog->aControls[1]).nStyle |= ES_PASSWORD;
    dialog->aControls[2]->cToolTip = "Graba";
    std::make_shared<TCheckBox>()->New(80, 10, "Activo", SetGetBlock(test.variable(Value::logical(true))),
                                       dialog.get(), 60, 20);
    std::make_shared<TListBox>()->New(80, 100, SetGetBlock(test.variable(Value::string(""))), {"Uno", "Dos"},
                                      dialog.get(), 80, 40);
    std::make_shared<TMeter>()->New(130, 10, SetGetBlock(test.variable(Value::integer(0))), 100, dialog.get(),
                                    100, 16);
    auto folder = std::make_shared<TFolder>();
    folder->New(150, 10, {"&Datos", "&Notas"}, {"", ""}, dialog.get(), 200, 40);
    for (const auto& page : folder->aDialogs)
        std::make_shared<TSay>()->New(
            4, 4, [] { return std::string("Nota"); }, page.get(), "", nullptr, false, false, false, true,
            std::nullopt, std::nullopt, 40, 16);
    dialog->AddControl(std::make_shared<TCBrowse>());
    std::make_shared<TButton>()->New(170, 220, "&Salir", dialog.get(), nullptr, 60, 22);
    return dialog;
}

TEST_F(Request, TheReportListsEveryControlDepthFirstAndOpensOnTheDesktop) {
    FakeDesktop desktop(false);
    auto dialog = reportedDialog(*this);
    // With 1, SCRIPT writes info.htm in the working directory and opens it through xdg-open, which
    // the fake desktop records with the page's path as last argument.
    SCRIPT(0, 0, dialog->hWnd, 1);
    std::string page = kxtest::fileText(program / "info.htm");
    std::ifstream golden(std::string(KX_TESTSCRIPT_GOLDEN) + "/info.htm", std::ios::binary);
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(page, expected.str());
    auto opened = desktop.calls("xdg-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0].back()), program / "info.htm");

    // A second request replaces the report.
    dialog->SetText("Otra");
    // After retitling, a second request overwrites info.htm: the new caption is in its title and
    // the program folder still holds exactly one file.
    SCRIPT(0, 0, dialog->hWnd, 1);
    EXPECT_NE(kxtest::fileText(program / "info.htm").find("<title>Inspección de: \"Otra\"</title>"),
              std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(program.path()), fs::directory_iterator()), 1);
}

TEST_F(Request, AnotherProcessOfTheUserAsksForTheScriptFile) {
    kx::ui::InstallWindowHooks();
    registerFunctions();
    // The store is set once more after the hooks and functions are registered, before the dialog
    // is asked.
    SETPATHSTORE(kx::os::windowsPathFromLinux(store.path()));
    auto dialog = smallDialog("Clientes");
    dialog->Activate({.lModal = false});
    SysRefresh();
    // kxpanel runs on another thread, because this thread must keep handling events for the
    // dialog's answer to be produced.
    auto sender = std::async(std::launch::async, [] {
        return kxtest::RunCommand(KX_KXPANEL_PATH,
                                  {"send", "--caption", "Clientes", "--registered", "WM_SCRIP_TESTPARNER",
                                   "--wparam", "10000", "--lparam", "4"});
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each round runs SysRefresh, then polls every descriptor the platform watches for up to 10
    // ms, so an incoming request wakes the loop; the whole wait is limited to 10 seconds.
    while (sender.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
        SysRefresh();
        std::vector<pollfd> fds;
        for (int fd : WatchedDescriptors())
            fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 10);
    }
    // ASSERT stops the test here if kxpanel has not finished, so get() below does not block.
    ASSERT_EQ(sender.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(sender.get().output, "result 1\n");
    EXPECT_EQ(kxtest::fileText(store / "Clientes.src"), TTestPartner::New(*dialog)->GenScript());
}

}  // namespace
