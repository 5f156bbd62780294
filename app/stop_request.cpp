#include "app/stop_request.h"

#include <signal.h>

#include <cstdio>

#include "platform/rt/error.h"

namespace kx::app {
namespace {

volatile sig_atomic_t askedBy = 0;

void ask(int signal) {
    askedBy = signal;
}

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = ask;
    sigemptyset(&action.sa_mask);
    // The first signal asks; the handler then gives way, so that a second one ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void stopWhenAsked() {
    if (askedBy == 0) return;
    std::fprintf(stderr,
                 "actualiza: stopped by %s before the update was complete; run it again to finish it\n",
                 askedBy == SIGINT   ? "Ctrl-C"
                 : askedBy == SIGHUP ? "SIGHUP"
                                     : "SIGTERM");
    rt::exitProgram(askedBy == SIGINT ? 130 : 1);
}

}  // namespace kx::app
