#pragma once
// Registered window messages: one number per name (without regard to case) in 0xC000..0xFFFF, the same in
// every process of this user (platform/os/ipc_names.h).

#include <string_view>

namespace kx::kit {

unsigned RegisterWindowMessage(std::string_view cName);

}  // namespace kx::kit
