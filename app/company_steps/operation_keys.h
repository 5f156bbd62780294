#pragma once
// The company's operation keys (Babeltra.dbf).

#include <string_view>

namespace kx::app {

// Appends the three operation keys of this release (without looking for them first) and rebuilds the
// table's indexes.
void MODBABELTRA(std::string_view cRoot, std::string_view cAlias);

}  // namespace kx::app
