#pragma once
// The crash dialog: names the program, says that it must close and that a report was made, shows the error
// line, lets the user read the report and offers to mail it. It comes back after every failed send, until a
// send reaches the mail composer or the user gives up.

#include <string>
#include <vector>

#include "platform/rt/error.h"

namespace kx::kit {
class Canvas;
}

namespace kx::errors {

// INFOERRNEW(oError, aCallLines): the dialog and its send loop; aCallLines are the report's call-stack lines,
// the first of which is shown.
void INFOERRNEW(const rt::Error& oError, const std::vector<std::string>& aCallLines);

// The program file's name with its first letter as it is and the rest in lower case.
std::string crashProgramName();

// PINTA2: paints the header: white, the program's icon and the bold notice beside it.
void PINTA2(kit::Canvas& hDC, const std::string& cProgram);

// Whether the kit can show the crash dialog: on a display, or headless under a test's script. Without
// either nobody would see it.
bool crashDialogCanShow();

}  // namespace kx::errors
