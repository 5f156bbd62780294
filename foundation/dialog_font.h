#pragma once
// The font every dialog of the library uses: the face and height of the system's default GUI font, width 0.

#include <string>

namespace kx::foundation {

std::string CFONTNAME();
int NFONTVSIZE();
// A logical-font height: negative, the character height in pixels.
int NFONTHSIZE();
// GetSystemMetrics(nIndex).
int NSYSSIZE(int nIndex);

}  // namespace kx::foundation
