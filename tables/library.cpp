/*
 * Names this library with a fixed string.
 */
#include "tables/library.h"

namespace kx::tables {
std::string_view libraryName() {
    return "kx_tables";
}
}  // namespace kx::tables
