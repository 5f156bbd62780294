#pragma once
// Transform: a value as text by a picture: optional functions after "@" ("@E" European separators,
// "@!" capitals, "@Z" blank zero, "@B" left-aligned, "@R" insert literals, "@(" parenthesised negatives,
// "@C"/"@X" CR/DB after positive/negative numbers), then after a blank a template ("9,999,999",
// "99-99-9999", "X!X!", "999.99 bytes"). A number that does not fit fills its digit positions with "*".

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::rt {

// A picture taken apart: the function letters after "@" (in capitals) and the template after the blank
// that ends them, or the whole picture when it has no functions. The template is a view into the parsed
// text, which must outlive it.
struct Picture {
    std::string functions;
    std::string_view mask;
    bool has(char function) const { return functions.find(function) != std::string::npos; }
};
Picture parsePicture(std::string_view picture);

// Whether a template character is a position the value's characters go into (A N X 9 # L Y !); every other
// character of a template is shown as it stands.
bool isPictureSlot(char c);

// The text of `value` by `picture`; a value of a kind Transform does not format gives the argument error
// (TRANSFORM) and its handler's answer as text, or "".
std::string transform(const Value& value, std::string_view picture);

}  // namespace kx::rt
