#pragma once
// The per-user look settings the library's own controls draw with, asked by name of the look subsystem
// that registers them; until it does, each answers the default look.

#include "platform/kit/colour.h"

namespace kx::ui {

kit::Colour NCLRBACKFOCUS();
kit::Colour NCLRFOREFOCUS();
kit::Colour NCLRBHDR();
kit::Colour NCLRTEXT();
bool LCLASSIC();

}  // namespace kx::ui
