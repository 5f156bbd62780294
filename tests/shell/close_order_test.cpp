/*
 * Tests the shell's close order in two ways: KXCC_CLOSEAPP called directly against a main window
 * whose own validity check refuses, and the same order arriving by WM_COPYDATA from a separate
 * panel process. Headless scripts drive the countdown dialog that KXCC_CLOSEAPP shows, and the two
 * helpers find that dialog by class and caption and pick out its button. The second fixture pumps
 * messages and polls the kit's watched descriptors itself, since the order comes from outside the
 * process and nothing else would serve it.
 */
#include "shell/close_order.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/messages.h"
#include "platform/kit/window_publication.h"
#include "platform/rt/text.h"
#include "shell/panel_link.h"
#include "shell/product_info.h"
#include "tests/shell/app_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/private_ipc_folder.h"
#include "tests/tools/kxpanel/panel_process.h"

namespace kx::shell {
namespace {

using kit::headless::ScopedHeadless;
using kit::headless::Script;

kit::TDialog* countdownDialog() {
    // The caption is converted with toCp1252 so the accented title matches the stored one; the
    // result is null when no such window exists or when it is not a TDialog.
    kit::Handle found = kit::FindWindow("#32770", rt::toCp1252("Atención"));
    return found ? dynamic_cast<kit::TDialog*>(kit::WindowFromHandle(found)) : nullptr;
}

kit::TButton* countdownButton() {
    kit::TDialog* dialog = countdownDialog();
    if (!dialog) return nullptr;
    // Returns the first control that is a button; other controls are skipped.
    for (const auto& control : dialog->aControls)
        if (auto* button = dynamic_cast<kit::TButton*>(control.get())) return button;
    return nullptr;
}

class CloseOrderTest : public kxtest::ShellTest {
  protected:
    CloseOrderTest() {
        app = kxtest::AppWindow::Open();
        // Both tests still expect lCreated to end false, so the main window's ending does not
        // hinge on this check passing.
        app->bValid = [] { return false; };  // the main window's own check refuses
    }
    std::shared_ptr<kxtest::AppWindow> app;
};

TEST_F(CloseOrderTest, TheCountdownRefusesEscapeThenEndsTheMainWindow) {
    kxtest::ManualClock clock;
    std::vector<std::string> captions;
    bool openAfterEscape = false;
    // Records "-" when no button shows, so a missing countdown surfaces as a wrong caption instead
    // of a null dereference.
    auto caption = [&] { captions.push_back(countdownButton() ? countdownButton()->GetText() : "-"); };
    Script script;
    script.Run(caption).Key(kit::VK_ESCAPE).Run([&] { openAfterEscape = countdownDialog() != nullptr; });
    // Ten steps of 999 ms each read the caption again, giving 11 entries: the first before any
    // time passes, then "Cerrando en 10 s." down to "Cerrando en 1 s."; the last 999 ms advance
    // below lets the countdown run out.
    for (int tick = 1; tick <= 10; ++tick)
        script.Advance(999).Run(caption);
    script.Advance(999);
    ScopedHeadless headless(std::move(script));
    // The script is installed first, so its steps drive the countdown that this call shows.
    KXCC_CLOSEAPP();
    EXPECT_TRUE(openAfterEscape);
    ASSERT_EQ(captions.size(), 11u);
    EXPECT_EQ(captions[0], "Cerrar en ...");
    EXPECT_EQ(captions[1], "Cerrando en 10 s.");
    EXPECT_EQ(captions[10], "Cerrando en 1 s.");
    EXPECT_EQ(countdownDialog(), nullptr);
    EXPECT_FALSE(app->lCreated);
    ASSERT_FALSE(headless->Recordings().empty());
    EXPECT_EQ(headless->Recordings()[0].cTitle, cp("Atención"));
}

class CloseOrderFromAnotherProcess : public kxtest::ShellTest {
  protected:
    CloseOrderFromAnotherProcess() {
        app = kxtest::AppWindow::Open();  // published in the private folder
        app->bValid = [] { return false; };
    }
    // Serves messages until the main window has closed or two seconds have passed; the countdown's button
    // is pressed as soon as it shows.
    bool closedWithin() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (app->lCreated && std::chrono::steady_clock::now() < deadline) {
            // SysRefresh dispatches whatever is queued; the poll then waits at most 10 ms on the
            // kit's descriptors, so a record from the other process wakes the loop early.
            kit::SysRefresh();
            std::vector<pollfd> fds;
            for (int fd : kit::WatchedDescriptors())
                fds.push_back({fd, POLLIN, 0});
            poll(fds.data(), fds.size(), 10);
        }
        return !app->lCreated;
    }
    kxtest::PrivateIpcFolder ipc;
    std::shared_ptr<kxtest::AppWindow> app;
};

TEST_F(CloseOrderFromAnotherProcess, IsObeyedFromThePanelOnly) {
    // A sender that publishes no panel window is ignored (started apart: its send waits for this process).
    const std::string send =
        std::string(KX_KXPANEL_PATH) + " send --class '#32770' --copydata 1012 --hex '' >/dev/null 2>&1 &";
    // The trailing & backgrounds the sender, so system returns 0 at once; closedWithin must then
    // time out after two seconds because the order does not come from a panel.
    ASSERT_EQ(std::system(send.c_str()), 0);
    EXPECT_FALSE(closedWithin());

    // The panel answers record 1011, which INITKXCC sends, with code 1012 after 50 ms; AppWindow
    // handles 1012 by calling KXCC_CLOSEAPP.
    std::ofstream(ipc.around() / "script.txt") << "on 1011 send 1012 after 50ms\n";
    kxtest::PanelProcess panel(KX_KXPANEL_PATH, {"--script", (ipc.around() / "script.txt").string()});
    ASSERT_TRUE(panel.ready());
    // Clicks the countdown's button at its first step, so the close completes well inside the two
    // seconds.
    ScopedHeadless headless(Script().Run([] { countdownButton()->Click(); }));
    INITPRODINFO();
    INITKXCC();  // announces the main window; the panel answers with its close order
    EXPECT_TRUE(closedWithin());
}

}  // namespace
}  // namespace kx::shell
