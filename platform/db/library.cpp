/*
 * Names the library: libraryName gives the fixed text kx_db.
 */
#include "platform/db/library.h"

namespace kx::db {
std::string_view libraryName() {
    return "kx_db";
}
}  // namespace kx::db
