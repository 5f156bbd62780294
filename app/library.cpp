/*
 * Returns the library's fixed name: kx_app.
 */
#include "app/library.h"

namespace kx::app {
std::string_view libraryName() {
    return "kx_app";
}
}  // namespace kx::app
