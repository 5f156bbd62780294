/*
 * Converts between calendar dates and Julian day numbers with 400-year era arithmetic on a
 * March-based year, so the leap day falls at the year's end.
 */
#include "platform/db/field_value.h"

namespace kx::db {

// Days-from-civil arithmetic on a calendar whose years start in March, shifted so that day 0 of the count is
// Julian day 1 721 120 (0000-03-01).
std::int32_t julianDay(int year, int month, int day) {
    // January and February count as months of the previous year, so the leap day ends that year.
    int y = month <= 2 ? year - 1 : year;
    // Subtracting 399 first makes the division floor for negative years.
    int era = (y >= 0 ? y : y - 399) / 400;
    int yearOfEra = y - era * 400;
    int monthFromMarch = month > 2 ? month - 3 : month + 9;
    int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Each era has 146097 days. For example, 2000-03-01 gives era 5, dayOfEra 0, and day 2451605.
    return era * 146097 + dayOfEra + 1721120;
}

void civilDate(std::int32_t julian, int& year, int& month, int& day) {
    std::int64_t z = std::int64_t(julian) - 1721120;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the civil year after the March-based one.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace kx::db
