#pragma once
// Record, append and file locks on the current work area, retried in half-second steps on the clock. A
// wait of 0 seconds means until the lock succeeds; the default second makes three attempts.

#include <string>
#include <vector>

namespace kx::tables {

// Locks the current row; processes pending window messages between attempts. Tells the user on failure.
bool LNETRECLOCK(double nSeconds = 1);
// Appends a blank row and locks it; false without a message and without processing messages.
bool LNETRECADD(double nSeconds = 1);
// Locks the whole table; no messages are processed while waiting. Tells the user on failure.
bool FILLOCK(double nSeconds);
// Locks the current row, asking after each failed attempt whether to try again (up to three lines of
// text); false when the user gave up.
bool LNETQSTLOCK(const std::vector<std::string>& aLines);

}  // namespace kx::tables
