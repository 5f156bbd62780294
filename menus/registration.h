#pragma once
// Registers every public function of this library by name in the run time's function registry. The program
// calls it once at start.

namespace kx::menus {

void registerFunctions();

}  // namespace kx::menus
