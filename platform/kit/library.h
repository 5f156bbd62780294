#pragma once
#include <string_view>

namespace kx::kit {
// The library's name; proves in a test that the library links.
std::string_view libraryName();
}  // namespace kx::kit
