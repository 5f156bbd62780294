#pragma once
// Registered window messages: one number per name (without regard to case) in 0xC000..0xFFFF. The number is
// derived from the name, so every process of the system gives the same name the same number; a name that
// collides with one registered earlier in this process takes the next free number.

#include <string_view>

namespace kx::kit {

unsigned RegisterWindowMessage(std::string_view cName);

}  // namespace kx::kit
