/*
 * RunPanel picks a back end, opens an optional log and counts and logs every message from other
 * processes through a watcher. It then opens the window under kPanelClass and hands each
 * WM_COPYDATA to answer. answer matches the record's code against the script's rules and sends
 * each action's record to the window named by wParam, either inside the handler or from a one-shot
 * timer made by later.
 */
#include "tools/kxpanel/panel.h"

#include <cstdio>

#include "platform/kit/backend/headless/headless_backend.h"
#include "platform/kit/backend/wx/display_choice.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/timer.h"
#include "platform/rt/text.h"
#include "tools/kxpanel/panel_window.h"
#include "tools/kxpanel/record_log.h"
#include "tools/kxpanel/serve_loop.h"

namespace kx::kxpanel {
namespace {

using namespace rt::literals;

constexpr const char* kPanelClass = "TfrmKXPanelDeGestion";

// Four bytes, least significant first: 0x01020304 becomes 04 03 02 01.
std::string le32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

// Runs `action` once, `ms` from now (0: at the next round of the loop, after the current send returned).
void later(std::uint32_t ms, kit::Action action) {
    auto timer = kit::TTimer::New(ms, nullptr);
    kit::TTimer* self = timer.get();
    // The action is installed after creation so it can reach its own timer; End runs first so the
    // timer never fires a second time.
    timer->bAction = [self, action = std::move(action)] {
        self->End();
        action();
    };
    timer->Activate();
}

// Every path answers 1 as the message's result. With "never reply" the handler blocks until
// SIGTERM or SIGINT, so the sender's send never returns.
kit::LResult answer(const PanelScript& script, const PanelWindow& window, const kit::CopyData& record,
                    kit::WParam nWParam) {
    if (script.lNeverReply) {
        WaitForTermination();
        return 1;
    }
    // The id is the record's first four bytes, little-endian. Shorter records give a partial id
    // and an empty one gives 0: bytes 2A 00 00 00 give 42.
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < 4 && i < record.cData.size(); ++i)
        id |= static_cast<std::uint32_t>(static_cast<unsigned char>(record.cData[i])) << (8 * i);
    // Every rule with the record's code runs, in script order, with all of its actions, so
    // duplicate rules answer twice.
    for (const ScriptRule& rule : script.aRules) {
        if (rule.nCode != record.dwData) continue;
        for (const ScriptAction& action : rule.aActions) {
            // A reply carries 8 bytes: id 42 with result 7 gives 2A000000 07000000.
            std::string bytes =
                action.lSend ? "" : le32(id) + le32(static_cast<std::uint32_t>(action.nResult));
            // Captured by value because a timer may send after answer has returned.
            auto send = [target = static_cast<kit::Handle>(nWParam), from = window.hWnd,
                         code = action.nCode.value_or(record.dwData),
                         bytes] { kit::SendCopyData(target, from, code, bytes); };
            if (action.lInside) {
                send();
            } else {
                // Even 0 ms waits for the loop's next round, after the sender's send has returned.
                later(action.nAfterMs, send);
            }
        }
    }
    return 1;
}

}  // namespace

int RunPanel(const PanelOptions& options) {
    bool display = options.lWindow && kit::wx::InstallDisplayBackend();
    if (!options.lWindow) kit::SetBackend(std::make_unique<kit::headless::HeadlessBackend>());
    FILE* log = nullptr;
    // Append mode keeps earlier runs' lines. A log that cannot be opened ends the run with 2.
    if (!options.cLogPath.empty() && !(log = std::fopen(options.cLogPath.c_str(), "a"))) {
        std::perror(("kxpanel: " + options.cLogPath).c_str());
        return 2;
    }
    unsigned received = 0;
    kit::WatchForeignMessages([&](const kit::ForeignMessage& message) {
        ++received;
        if (!log) return;
        std::fprintf(log, "%s\n", LogLine(message).c_str());
        std::fflush(log);
    });
    auto window = PanelWindow::Open(kPanelClass, "KX Panel de Gestión"_cp);
    window->bCopyData = [&](const kit::CopyData& record, kit::WParam nWParam) {
        return answer(options.oScript, *window, record, nWParam);
    };
    kit::SysRefresh();  // publishes the window
    // Flushed at once so a process reading stdout knows the window is published.
    std::printf("ready\n");
    std::fflush(stdout);
    const auto& exitAfter = options.oScript.nExitAfter;
    // With "exit after 5" and a reply still due in 200 ms, the loop keeps serving until that timer
    // has fired.
    ServeUntil(
        *window, [&] { return exitAfter && received >= *exitAfter && !kit::NextTimerDelay(); }, display);
    if (log) std::fclose(log);
    return 0;
}

}  // namespace kx::kxpanel
