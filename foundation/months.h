#pragma once
// Month names and month arithmetic.

#include <cstdint>
#include <string>

namespace kx::foundation {

// The Spanish name of month 1 to 12, as the reports print it (every name but "Septiembre" ends in a blank);
// "" out of range.
std::string CMES(int nMonth);
// dDate (a day number; 0 is the empty date) moved by nMonths calendar months. A day the target month lacks
// becomes 28 in February and 30 in a month of 30 days; the empty date stays empty.
std::int32_t DADDMONTHS(std::int32_t dDate, int nMonths);

}  // namespace kx::foundation
