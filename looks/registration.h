#pragma once
// Registers every public function of this library by name in the run time's function registry and installs
// the look provider in the kit's look hook. The program calls it once at start.

namespace kx::looks {

void registerFunctions();

}  // namespace kx::looks
