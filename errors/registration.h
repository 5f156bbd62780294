#pragma once
// Registers this library's public functions by name in the run time's function registry.

namespace kx::errors {

void registerFunctions();

}  // namespace kx::errors
