#pragma once
// Names found on disk (UTF-8) as the program's code-page text, and names compared without regard to case by
// the run time's case table.

#include <string>
#include <string_view>

namespace kx::os {

// The program's text for a name found on disk: a UTF-8 name that the code page can hold is converted, any
// other name is taken byte for byte (a file copied from Windows may carry code-page bytes in its name).
std::string textFromUtf8(std::string_view utf8);

// Two names in the program's text are the same name when compared without regard to case.
bool sameNameIgnoringCase(std::string_view left, std::string_view right);

}  // namespace kx::os
