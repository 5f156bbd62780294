#pragma once
// Everything kxdemo calls by name: the library's subsystems, the engine, the hooks and the print hooks, the
// "User32" functions, then kxdemo's own hooks and functions. The program and its real-window tests start so.

namespace kx::kxdemo {

void RegisterProgramFunctions();

}  // namespace kx::kxdemo
