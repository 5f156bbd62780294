#pragma once
// The test tool's request to a window of the program (its registered message, passed on by the window
// hooks): the inspection report, the script on the clipboard, the script in a file of the store folder, or
// the script editor.

#include <cstdint>

#include "platform/kit/window.h"

namespace kx::testscript {

// nAction 1: the report, opened on the desktop; 3: the script on the clipboard; 4: the script in the store
// folder; any other: the editor. nTop and nLeft are not used; a handle that is no window is ignored.
void SCRIPT(int nTop, int nLeft, kit::Handle hWnd, std::int64_t nAction);

}  // namespace kx::testscript
