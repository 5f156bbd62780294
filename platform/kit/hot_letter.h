#pragma once
// The hot letter of a caption: the character after its first single "&" ("&&" is an ampersand), in upper
// case; 0 when it has none. A tab ends the caption (menu prompts carry text for the right after it).

#include <string_view>

namespace kx::kit {

unsigned char HotLetter(std::string_view cCaption);
// A character (CP1252) in upper case, to compare with hot letters.
unsigned char UpperCharacter(unsigned char c);

}  // namespace kx::kit
