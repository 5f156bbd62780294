#pragma once
// Busy waits on the process's clock, without processing window messages.

namespace kx::tables {

// Waits n seconds (fractions allowed) by the tick count, taken modulo 2^32 so a wrap of the count does not
// end or prolong the wait.
void SEGUNDOS(double n);

}  // namespace kx::tables
