#pragma once
// Telling the user from inside the kit (a refused cell edit) and the print layer: through the program's stop
// box when one is registered by name ("MSGSTOP"), on standard error otherwise.

#include <string_view>

namespace kx::kit {

void TellUser(std::string_view cText);

}  // namespace kx::kit
