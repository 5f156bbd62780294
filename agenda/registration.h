#pragma once
// Registers every public function of the agenda and planner library by name in the run time's function
// registry. The program calls it once at start.

namespace kx::agenda {

void registerFunctions();

}  // namespace kx::agenda
