/*
 * Gives this layer's library name, kx_os.
 */
#include "platform/os/library.h"

namespace kx::os {
std::string_view libraryName() {
    return "kx_os";
}
}  // namespace kx::os
