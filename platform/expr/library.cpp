/*
 * Answers the fixed name of the expression library.
 */
#include "platform/expr/library.h"

namespace kx::expr {
std::string_view libraryName() {
    return "kx_expr";
}
}  // namespace kx::expr
