/*
 * Converts between day numbers, calendar dates and date texts. dayNumber and civil are the two
 * directions of the Julian day arithmetic, and every text form goes through them, so a date that
 * dayNumber rejects comes out as 0, the empty date. dtoc and ctod take field order and widths from
 * a format, SET DATE's unless one is passed, while dtos and stod use a fixed yyyymmdd form.
 */
#include "platform/rt/dates.h"

#include <array>
#include <ctime>

#include "platform/rt/clock.h"
#include "platform/rt/set.h"

namespace kx::rt {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

int daysInMonth(int year, int month) {
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDaysIn[month - 1];
}

// When asked, also gives the part of the current second in whole hundredths: 437 ms becomes 43,
// stored as 0.43.
std::tm localNow(double* hundredths = nullptr) {
    auto now = clock().now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    if (hundredths) {
        auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
        *hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10 / 100.0;
    }
    return parts;
}

// Where the day, month and year stand in a date format: their order of appearance.
struct FieldOrder {
    char first = 'm', second = 'd', third = 'y';
};

// Keeps the first three changes of letter among lowercase d, m and y, so a run like "dd" counts
// once: "dd.mm.yyyy" gives d, m, y, and a format with fewer than three changes keeps the default
// m, d, y.
FieldOrder orderOf(std::string_view format) {
    FieldOrder order;
    char seen[3] = {0, 0, 0};
    int count = 0;
    for (char c : format) {
        if (c != 'd' && c != 'm' && c != 'y') continue;
        if (count && seen[count - 1] == c) continue;
        if (count < 3) seen[count++] = c;
    }
    if (count == 3) order = {seen[0], seen[1], seen[2]};
    return order;
}

// Writes the last `digits` digits of a non-negative value, with leading zeros (or blanks).
void putNumber(std::string& out, int value, std::size_t digits, bool blank) {
    std::size_t at = out.size();
    out.append(digits, blank ? ' ' : '0');
    if (blank) return;
    // Fills from the right and stops when the value reaches zero, so 2024 in two digits gives "24"
    // and 5 in two gives "05"; a value of 0 keeps the zeros already appended.
    for (std::size_t i = digits; i > 0 && value > 0; --i, value /= 10)
        out[at + i - 1] = static_cast<char>('0' + value % 10);
}

}  // namespace

// Gregorian date to Julian day number in integer arithmetic; dayNumber(2000, 1, 1) gives a=1,
// y=6799, m=10 and 1+306+2481635+1699-67+16-32045 = 2451545.
std::int32_t dayNumber(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return 0;
    int a = (14 - month) / 12;
    int y = year + 4800 - a;
    int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

CivilDate civil(std::int32_t day) {
    if (day <= 0) return {};
    int a = day + 32044;
    int b = (4 * a + 3) / 146097;
    int c = a - 146097 * b / 4;
    int d = (4 * c + 3) / 1461;
    int e = c - 1461 * d / 4;
    int m = (5 * e + 2) / 153;
    return {100 * b + d - 4800 + m / 10, m + 3 - 12 * (m / 10), e - (153 * m + 2) / 5 + 1};
}

// Puts the year in the century of the epoch and moves it up a hundred if it would fall before the
// epoch: with epoch 1950, 30 becomes 2030 and 60 becomes 1960.
int expandYear(int twoDigitYear) {
    int epoch = sets().epoch;
    int year = epoch / 100 * 100 + twoDigitYear;
    return year < epoch ? year + 100 : year;
}

std::string dtoc(std::int32_t day) {
    return dtoc(day, sets().dateFormat);
}

std::string dtoc(std::int32_t day, std::string_view format) {
    CivilDate date = civil(day);
    bool blank = day == 0;
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        // OR with 0x20 lowercases ASCII letters, so "DD" and "dd" both mean the day, and a run of
        // equal letters is one field: "mm/dd/yy" writes year 2024, month 3, day 5 as "03/05/24".
        char c = static_cast<char>(format[i] | 0x20);
        std::size_t run = 1;
        while (i + run < format.size() && (format[i + run] | 0x20) == c)
            ++run;
        // Day and month take the run's width; years take four digits for a run of four or more,
        // otherwise only the last two.
        if (c == 'd')
            putNumber(out, date.day, run, blank);
        else if (c == 'm')
            putNumber(out, date.month, run, blank);
        else if (c == 'y')
            putNumber(out, date.year, run >= 4 ? 4 : 2, blank);
        else
            out.append(run, format[i]);
        i += run;
    }
    return out;
}

std::int32_t ctod(std::string_view text) {
    return ctod(text, sets().dateFormat);
}

std::int32_t ctod(std::string_view text, std::string_view format) {
    int numbers[3] = {0, 0, 0};
    std::size_t yearDigits = 0;
    FieldOrder order = orderOf(format);
    char fields[3] = {order.first, order.second, order.third};
    int found = 0;
    // Each run of up to four digits fills the next field, other characters only separate, and a
    // longer run splits, so "12345" reads as 1234 and then 5.
    for (std::size_t i = 0; i < text.size() && found < 3;) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 4) {
            numbers[found] = numbers[found] * 10 + (text[i] - '0');
            ++i;
        }
        if (fields[found] == 'y') yearDigits = i - start;
        ++found;
    }
    if (found < 3) return 0;
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        if (fields[k] == 'd') day = numbers[k];
        if (fields[k] == 'm') month = numbers[k];
        if (fields[k] == 'y') year = numbers[k];
    }
    // A year of one or two digits goes through the epoch: with m, d, y order, "03/05/24" reads 24
    // and expands it, while "03/05/2024" keeps 2024.
    if (yearDigits <= 2) year = expandYear(year);
    return dayNumber(year, month, day);
}

std::string dtos(std::int32_t day) {
    if (day == 0) return std::string(8, ' ');
    CivilDate date = civil(day);
    std::string out;
    out.reserve(8);
    putNumber(out, date.year, 4, false);
    putNumber(out, date.month, 2, false);
    putNumber(out, date.day, 2, false);
    return out;
}

// Only the first eight characters are read and all must be digits; dayNumber then rejects
// impossible dates, so "20240230" gives 0.
std::int32_t stod(std::string_view text) {
    if (text.size() < 8) return 0;
    int parts[3] = {0, 0, 0};
    std::size_t widths[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < widths[k]; ++i, ++at) {
            if (text[at] < '0' || text[at] > '9') return 0;
            parts[k] = parts[k] * 10 + (text[at] - '0');
        }
    }
    return dayNumber(parts[0], parts[1], parts[2]);
}

int dow(std::int32_t day) {
    // Day number 2451545 gives (2451546 % 7) + 1 = 7, a Saturday.
    return day <= 0 ? 0 : (day + 1) % 7 + 1;
}

std::string_view dayName(int n) {
    return n >= 1 && n <= 7 ? kDays[n - 1] : std::string_view();
}

std::string_view monthName(int month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view();
}

std::int32_t today() {
    std::tm parts = localNow();
    return dayNumber(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::string timeOfDay() {
    std::tm parts = localNow();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

double secondsSinceMidnight() {
    double hundredths = 0;
    std::tm parts = localNow(&hundredths);
    return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec + hundredths;
}

}  // namespace kx::rt
