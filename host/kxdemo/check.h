#pragma once
// `kxdemo --check`: the windows that exist, every hook with who answers it, and every session step with
// whether it is built, as text.

#include <ostream>

namespace kx::kxdemo {

// Writes the report; answers whether every hook has an answer.
bool PrintCheck(std::ostream& out);

}  // namespace kx::kxdemo
