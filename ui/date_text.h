#pragma once
// A date as the calendar writes it at its top: "Martes, 15 Marzo 2011".

#include <cstdint>
#include <string>

namespace kx::ui {

// Weekday, ", ", the day in two places, the month and the four-digit year (CP1252); "" for the empty date.
std::string DDATETOSTRING(std::int32_t dDate);

}  // namespace kx::ui
