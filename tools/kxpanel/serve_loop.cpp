#include "tools/kxpanel/serve_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <vector>

#include "platform/kit/backend.h"
#include "platform/kit/descriptor_watch.h"
#include "platform/kit/message_loop.h"
#include "platform/kit/timer.h"

namespace kx::kxpanel {
namespace {

bool terminated = false;

sigset_t terminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

}  // namespace

void CatchTermination() {
    sigset_t signals = terminationSignals();
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    int fd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    kit::WatchDescriptor(fd, [fd] {
        signalfd_siginfo info;
        while (::read(fd, &info, sizeof info) == sizeof info)
            terminated = true;
    });
}

bool TerminationRequested() {
    return terminated;
}

void WaitForTermination() {
    sigset_t signals = terminationSignals();
    while (!terminated)
        if (sigwaitinfo(&signals, nullptr) > 0) terminated = true;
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
