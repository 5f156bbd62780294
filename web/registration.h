#pragma once

namespace kx::web {

// Registers this library's public functions by name in the run time's registry; called once at start.
void registerFunctions();

}  // namespace kx::web
