/*
 * Gives the fixed name of the error-reporting library.
 */
#include "errors/library.h"

namespace kx::errors {
std::string_view libraryName() {
    return "kx_errors";
}
}  // namespace kx::errors
