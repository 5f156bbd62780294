#pragma once
// Numbers as text: Str, the default display of a number, Val, rounding.

#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::rt {

// Rounds half away from zero at `decimals` (negative: tens, hundreds ...), mending the binary error of
// values like 2.675 first.
double roundHalfAway(double value, int decimals);

// The value of a numeric field N(length, decimals): it prints as the field shows it ("12.500000" for 12.5
// in N(16,6)), and sums of it keep the decimals.
Value fieldNumber(double value, int length, int decimals);

// The width of the whole part a number displays with: its own, else 10 (20 for very large values).
int displayWidth(const Value& number);
// The decimals a number displays with: its own (SET DECIMALS for doubles under SET FIXED).
int displayDecimals(const Value& number);

// Str(n, [width], [decimals]): right-aligned in width (whole part + point + decimals by default); a
// number that does not fit gives width asterisks. Width given without decimals means no decimals.
std::string str(const Value& number, std::optional<int> width = {}, std::optional<int> decimals = {});
// The number as in Str() without options, leading blanks removed.
std::string numberText(const Value& number);

// Val: the number a text starts with (blanks, sign, digits, point, digits); 0 when none. The decimals are
// the digits written after the point.
Value val(std::string_view text);

}  // namespace kx::rt
