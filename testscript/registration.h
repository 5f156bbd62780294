#pragma once
// Registers the recorder's public functions by name in the run time's registry.

namespace kx::testscript {

void registerFunctions();

}  // namespace kx::testscript
