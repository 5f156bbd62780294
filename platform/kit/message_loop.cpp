/*
 * Keeps one process-wide queue of posted messages and drains it in SysRefresh, after back-end
 * input, watched descriptors and other processes and before due timers. RunModalLoop repeats
 * SysRefresh until its condition holds, blocking in the back end only when nothing waits, and
 * counts how deeply such loops nest.
 */
#include "platform/kit/message_loop.h"

#include <deque>

#include "platform/kit/backend.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/remote_messages.h"
#include "platform/kit/timer.h"

namespace kx::kit {
namespace {

struct Posted {
    Handle hWnd;
    unsigned nMsg;
    WParam nWParam;
    LParam nLParam;
};

std::deque<Posted>& queue() {
    static std::deque<Posted> posted;
    return posted;
}

int modalDepth = 0;

}  // namespace

LResult SendMessage(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam) {
    if (TWindow* window = WindowFromHandle(hWnd)) return window->SendMsg(nMsg, nWParam, nLParam);
    return SendToOtherProcess(hWnd, nMsg, nWParam, nLParam);
}

void PostMessage(Handle hWnd, unsigned nMsg, WParam nWParam, LParam nLParam) {
    if (!PostToOtherProcess(hWnd, nMsg, nWParam, nLParam)) queue().push_back({hWnd, nMsg, nWParam, nLParam});
}

void SysRefresh() {
    CurrentBackend().Pump();
    ServeReadyDescriptors();
    ServeOtherProcesses();
    // Only what was posted before this call: a handler that posts again waits for the next round.
    for (std::size_t n = queue().size(); n > 0 && !queue().empty(); --n) {
        Posted m = queue().front();
        queue().pop_front();
        SendMessage(m.hWnd, m.nMsg, m.nWParam, m.nLParam);
    }
    FireDueTimers();
}

void RunModalLoop(TWindow& window, const std::function<bool()>& ended) {
    ++modalDepth;
    // Lowers the depth on every way out of the loop, a thrown exception included.
    struct Leave {
        ~Leave() { --modalDepth; }
    } leave;
    while (!ended()) {
        SysRefresh();
        // Something posted during the round is handled at once rather than after a blocking wait.
        if (ended() || !queue().empty()) continue;
        CurrentBackend().Wait(NextTimerDelay(), window);
    }
}

int ModalDepth() {
    return modalDepth;
}

}  // namespace kx::kit
