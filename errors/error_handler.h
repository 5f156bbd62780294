#pragma once
// The process's one error handler. Its decision, in this order: a division by zero yields 0; the engine's
// last error code refines OsCode; a failed open or create for a known system cause and a refused append lock
// become the table layer's network-error result (false); everything else is written to "Error.log", shown
// by the crash dialog and ends the program with exit code 1.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/rt/error.h"

namespace kx::errors {

// Makes ERRORDIALOG the error block and declares the empty global GetList.
void ERRORSYS();
void ERRORLINK();
// The handler: 0 for a division by zero, false for the network-error cases; otherwise it ends the program
// (rt::ProgramExit with code 1).
rt::Value ERRORDIALOG(rt::Error& oError);
// Leaves the innermost protected block.
[[noreturn]] void DOBREAK();

// Shows the report of an error that ends the program: the error (after the engine mapping), the call-stack
// lines and the report's path.
using CrashDialog = std::function<void(const rt::Error& oError, const std::vector<std::string>& callLines,
                                       const std::filesystem::path& report)>;
// Installs another crash dialog (tests); an empty one restores the default: INFOERRNEW when the window kit
// can show it (a display, or a test's script), else two lines on standard error (the error line and the
// report's path). A kit failure inside the dialog falls back to those two lines.
void setCrashDialog(CrashDialog dialog);

}  // namespace kx::errors
