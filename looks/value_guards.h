#pragma once
// The guards and the comparison the font dialogs pass values through, and the points of a font height.

#include "platform/rt/value.h"

namespace kx::looks {

// x made equal to y's kind: texts trimmed and in capitals, numbers by value (a text by its numeric value),
// anything else as it is.
bool LCOMPARE(const rt::Value& x, const rt::Value& y);
// x when it is a number, else 0.
rt::Value NVALTON(const rt::Value& x);
// x when it is a logical, else false.
bool LVALTOL(const rt::Value& x);
// The points of a logical-font height on the screen (its vertical dots per inch), in quarters: 13 at 96
// gives 9.5 (9.75 - 0.25), -11 gives 8 (8.25 - 0.25), -13 gives 10 (9.75 + 0.25); never negative.
double NSIZE(double nHeight);

// The screen's vertical dots per inch (the kit draws at 96).
inline constexpr int kScreenDotsPerInch = 96;

}  // namespace kx::looks
