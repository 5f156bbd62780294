#pragma once
// Registers every public function of this library by name in the run time's function registry, so that
// stored expressions and the host can call them. The program calls it once at start.

namespace kx::tables {

void registerFunctions();

}  // namespace kx::tables
