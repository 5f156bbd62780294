/*
 * Gives the library's fixed name, with no other state.
 */
#include "platform/kit/library.h"

namespace kx::kit {
std::string_view libraryName() {
    return "kx_kit";
}
}  // namespace kx::kit
