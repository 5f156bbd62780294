#pragma once
// Transform: a value as text by a picture: optional functions after "@" ("@E" European separators,
// "@!" capitals, "@Z" blank zero, "@B" left-aligned, "@R" insert literals, "@(" parenthesised negatives,
// "@C"/"@X" CR/DB after positive/negative numbers), then after a blank a template ("9,999,999",
// "99-99-9999", "X!X!", "999.99 bytes"). A number that does not fit fills its digit positions with "*".

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::rt {

// The text of `value` by `picture`; a value of a kind Transform does not format gives the argument error
// (TRANSFORM) and its handler's answer as text, or "".
std::string transform(const Value& value, std::string_view picture);

}  // namespace kx::rt
