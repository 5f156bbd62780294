#pragma once
// Dates: day numbers (Julian days; 0 is the empty date), their texts under SET DATE, CENTURY and EPOCH,
// and the clock's today and time of day.

#include <cstdint>
#include <string>

#include "platform/rt/value.h"

namespace kx::rt {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The day number of a calendar date; 0 when the date does not exist (or lies outside years 1 to 9999).
std::int32_t dayNumber(int year, int month, int day);
// The calendar date of a day number ({0, 0, 0} for the empty date).
CivilDate civil(std::int32_t dayNumber);
// A two-digit year placed in the hundred that starts at SET EPOCH.
int expandYear(int twoDigitYear);

// DToC: the date as SET DATE writes it; the empty date as blanks in that form ("  -  -  ").
std::string dtoc(std::int32_t dayNumber);
std::string dtoc(std::int32_t dayNumber, std::string_view format);
// CToD: reads day, month and year in SET DATE's order; blank or impossible texts give the empty date.
std::int32_t ctod(std::string_view text);
std::int32_t ctod(std::string_view text, std::string_view format);
// DToS "yyyymmdd" (8 blanks for the empty date) and its reverse.
std::string dtos(std::int32_t dayNumber);
std::int32_t stod(std::string_view text);

// 1 for Sunday to 7 for Saturday; 0 for the empty date.
int dow(std::int32_t dayNumber);
// English names ("Monday", "March"); "" out of range.
std::string_view dayName(int dow);
std::string_view monthName(int month);

// From the installed clock, in local time.
std::int32_t today();
// "hh:mm:ss".
std::string timeOfDay();
// Seconds since midnight with hundredths.
double secondsSinceMidnight();

}  // namespace kx::rt
