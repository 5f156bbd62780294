/*
 * Gives the library's fixed name, "kx_foundation", to any code that asks for it.
 */
#include "foundation/library.h"

namespace kx::foundation {
std::string_view libraryName() {
    return "kx_foundation";
}
}  // namespace kx::foundation
