#pragma once
// Registers every public function of this library by name in the run time's function registry, and the
// "hhctrl.ocx" function of help in the OS layer's call-by-name table. The program calls it once at start.

namespace kx::shell {

void registerFunctions();

}  // namespace kx::shell
