#pragma once
// What the test-script recorder asks of the kit besides the window model: its own top-level window by title,
// a free numbered file name, and the save dialog of its items files. (Its flash is FlashWindowFrame of
// window_capture.h.)

#include <string>

#include "platform/kit/window.h"

namespace kx::kit {

// The first of the program's own top-level windows whose title is exactly cTitle; 0 when none.
Handle FINDWINDOW(const std::string& cTitle);
// The first of cRoot1.cExt, cRoot2.cExt, ... that does not exist (cRoot may start with a folder, in Windows
// form).
std::string CNEWFILENAME(const std::string& cRoot, const std::string& cExt);
// The file dialog in save mode: the chosen file (Windows form), "" when cancelled. cMask is a pattern
// ("*.tpf") or a list of descriptions and patterns ("Formatos (*.tpf)|*.tpf").
std::string CGETFILE32(const std::string& cMask, const std::string& cTitle, const std::string& cFolder = "");

}  // namespace kx::kit
