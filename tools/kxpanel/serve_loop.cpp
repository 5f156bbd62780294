#include "tools/kxpanel/serve_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <vector>

#include "platform/kit/backend.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/timer.h"

namespace kx::kxpanel {
namespace {

// Set by the signal handler; the pipe wakes whatever loop waits. A handler, not a blocked mask, because
// threads the libraries start before main would still take the signal and end the process.
volatile sig_atomic_t terminated = 0;
int wakeRead = -1;
int wakeWrite = -1;

void onTermination(int) {
    terminated = 1;
    char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeWrite, &byte, 1);
}

void drainWake() {
    char buffer[64];
    while (::read(wakeRead, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

void CatchTermination() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    kit::WatchDescriptor(wakeRead, drainWake);
}

bool TerminationRequested() {
    return terminated != 0;
}

void WaitForTermination() {
    while (!terminated) {
        pollfd wake{wakeRead, POLLIN, 0};
        ::poll(&wake, 1, -1);
    }
    drainWake();
}

void ServeUntil(kit::TWindow& window, const std::function<bool()>& stop, bool lDisplay) {
    while (true) {
        kit::SysRefresh();
        if (terminated || stop() || !window.lCreated) return;
        std::optional<std::uint32_t> delay = kit::NextTimerDelay();
        if (lDisplay) {
            kit::CurrentBackend().Wait(delay, window);
            continue;
        }
        // Without a display nothing but the watched descriptors and the timers can wake the panel.
        std::vector<pollfd> fds;
        for (int fd : kit::WatchedDescriptors())
            fds.push_back({fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), delay ? static_cast<int>(*delay) : -1);
    }
}

}  // namespace kx::kxpanel
