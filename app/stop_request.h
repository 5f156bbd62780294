#pragma once
// SIGTERM, SIGINT and SIGHUP ask the update to stop; it stops at the next row, step or company it comes to,
// by ending the program (rt::exitProgram), so that every table it has open is written and closed on the way
// out and no step is half done in memory. A second signal ends the process at once (the tables stay whole:
// see platform/db/README.md, "Crash safety").

namespace kx::app {

// Installs the handlers (once, in main).
void installStopSignals();
// Ends the program with exit code 1 (130 after Ctrl-C), saying so on standard error, when a stop was asked
// for; otherwise returns.
void stopWhenAsked();

}  // namespace kx::app
