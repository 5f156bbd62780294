#pragma once
// Names found on disk (UTF-8) as the program's code-page text.

#include <string>
#include <string_view>

namespace kx::os {

// The program's text for a name found on disk: a UTF-8 name that the code page can hold is converted, any
// other name is taken byte for byte (a file copied from Windows may carry code-page bytes in its name).
std::string textFromUtf8(std::string_view utf8);

}  // namespace kx::os
