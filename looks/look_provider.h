#pragma once
// The look the kit's windows take from the look settings: the classic flag, the house list look and the
// house background picture (the resource "BMP_FONDO_KX").

namespace kx::looks {

inline constexpr const char* kHouseBackground = "BMP_FONDO_KX";

// Installs the provider in the kit's look hook.
void InstallLookProvider();

}  // namespace kx::looks
