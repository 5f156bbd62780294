#pragma once
// The program's own top-level windows, as the report lists them.

#include <string>
#include <vector>

namespace kx::errors {

// The handle of the first top-level window (hWnd 0) or of the window below hWnd; 0 when there is none.
long GETTOPWINDOW(long hWnd);
// The distinct titles of the top-level windows from the topmost down; the empty title counts once.
std::vector<std::string> GETTASKS2();

}  // namespace kx::errors
