#pragma once
// Telling the user from inside the print layer: through the program's stop box when one is registered by
// name ("MSGSTOP"), on standard error otherwise.

#include <string_view>

namespace kx::print {

void TellUser(std::string_view cText);

}  // namespace kx::print
