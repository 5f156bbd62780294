#pragma once
// The yearly planner's functions by name in the run time's function registry.

namespace kx::agenda {

void addPlanner();

}  // namespace kx::agenda
