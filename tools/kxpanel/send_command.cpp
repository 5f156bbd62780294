/*
 * RunSend runs headless and opens its own window, whose handle serves as the sender of a
 * WM_COPYDATA. It prints every message reaching that window, finds the target with class and
 * caption turned into code page 1252 and sends one copy-data record or registered message with a
 * time-out. It then prints the outcome, optionally serves the loop for nWaitMs so late answers are
 * printed, and exits 0 when a result came back or no error was set.
 */
#include "tools/kxpanel/send_command.h"

#include <cstdio>

#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/registered_messages.h"
#include "platform/kit/timer.h"
#include "platform/kit/window_publication.h"
#include "platform/os/win_error.h"
#include "platform/rt/text.h"
#include "tools/kxpanel/panel_window.h"
#include "tools/kxpanel/record_log.h"
#include "tools/kxpanel/serve_loop.h"

namespace kx::kxpanel {
namespace {

std::optional<std::string> codePage(const std::optional<std::string>& utf8) {
    // An absent class or caption stays absent rather than becoming empty text.
    if (!utf8) return std::nullopt;
    return rt::toCp1252(*utf8);
}

void serveFor(kit::TWindow& window, std::uint32_t nMs) {
    bool done = false;
    // One timer ends the wait. End still runs afterwards, because the loop can also stop earlier,
    // on termination or when the window closes.
    auto timer = kit::TTimer::New(nMs, [&] { done = true; });
    timer->Activate();
    ServeUntil(
        window, [&] { return done; }, false);
    timer->End();
}

}  // namespace

int RunSend(const SendOptions& options) {
    kit::SetBackend(std::make_unique<kit::headless::HeadlessBackend>());
    auto window = PanelWindow::Open("KXPanelSend", "kxpanel send");
    kit::WatchForeignMessages(
        [](const kit::ForeignMessage& message) { std::printf("%s\n", LogLine(message).c_str()); });
    kit::Handle target = kit::FindWindow(codePage(options.cClass), codePage(options.cCaption));
    if (target == 0) {
        std::fprintf(stderr, "kxpanel: no window of that class and caption\n");
        return 1;
    }
    // Cleared first so an error left over from earlier work is not taken for this send's.
    os::setLastError(os::WinError::None);
    kit::LResult result =
        options.lCopyData
            ? kit::SendCopyData(target, window->hWnd, options.nCode, options.cBytes, options.nTimeoutMs)
            : kit::SendMessageTimeout(target, kit::RegisterWindowMessage(rt::toCp1252(options.cRegistered)),
                                      static_cast<kit::WParam>(options.nWParam), options.nLParam,
                                      options.nTimeoutMs);
    os::WinError error = os::lastError();
    // There are three outcomes: a value, no value without an error ("none"), or no value with the
    // error's code.
    if (result) {
        std::printf("result %lld\n", static_cast<long long>(*result));
    } else if (error == os::WinError::None) {
        std::printf("result none\n");
    } else {
        std::printf("failed %u\n", os::code(error));
    }
    std::fflush(stdout);
    if (options.nWaitMs) serveFor(*window, options.nWaitMs);
    std::fflush(stdout);
    return result || error == os::WinError::None ? 0 : 1;
}

}  // namespace kx::kxpanel
