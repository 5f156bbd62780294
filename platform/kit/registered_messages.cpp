/*
 * Delegates to the OS layer, which maps each name to one shared number.
 */
#include "platform/kit/registered_messages.h"

#include "platform/os/ipc_names.h"

namespace kx::kit {

unsigned RegisterWindowMessage(std::string_view cName) {
    return os::registeredMessageNumber(cName);
}

}  // namespace kx::kit
