#pragma once
// Text between the program's code page 1252 bytes and UTF-8, the form of names on disk and of whatever the
// desktop is handed; and name comparison without regard to case.
//
// The case table is a stop-gap of this layer (ASCII and the accented Latin letters of the code page) until
// the run time's 256-entry table takes its place.

#include <string>
#include <string_view>

namespace kx::os {

// The name to store on disk for a name in the program's text.
std::string utf8FromText(std::string_view text);
// The program's text for a name found on disk: UTF-8 names that the code page can hold are converted, any
// other name is taken byte for byte (a file copied from Windows may carry code-page bytes).
std::string textFromUtf8(std::string_view diskName);

// Upper case of a code-page byte.
unsigned char upperCaseByte(unsigned char byte);
// Two names in the program's text are the same name when compared without regard to case.
bool sameNameIgnoringCase(std::string_view left, std::string_view right);

}  // namespace kx::os
