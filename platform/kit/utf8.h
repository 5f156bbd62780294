#pragma once
// CP1252 <-> UTF-8 at the kit's edges (drawing, the desktop, resource scripts written in UTF-8).

#include <string>
#include <string_view>

namespace kx::kit {

std::string ToUtf8(std::string_view cp1252);
// Characters that CP1252 lacks become "?".
std::string ToCp1252(std::string_view utf8);

}  // namespace kx::kit
