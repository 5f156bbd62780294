/*
 * Works out the days of a planning's year from its year text: which dates exist, their weekday
 * initials, and the default letters a new year's month texts are filled with. Every function goes
 * through dayNumberOf, and a weekday of 0 is taken to mean there is no such day.
 */
#include "agenda/planner_calendar.h"

#include <cctype>

#include "platform/rt/dates.h"
#include "platform/rt/strings.h"

namespace kx::agenda {
namespace {

constexpr std::size_t kTitleWidth = 35;
constexpr std::size_t kYearWidth = 4;
constexpr std::size_t kMonthWidth = 31;

// 0 when the year text is not four digits.
std::int32_t dayNumberOf(int nDay, int nMonth, std::string_view cYear) {
    const std::optional<int> year = YearOf(cYear);
    return year ? rt::dayNumber(*year, nMonth, nDay) : 0;
}

}  // namespace

Planning BlankPlanning() {
    Planning blank{std::string(kTitleWidth, ' '), std::string(kYearWidth, ' '), {}};
    blank.aMonths.fill(std::string(kMonthWidth, ' '));
    return blank;
}

std::optional<int> YearOf(std::string_view cYear) {
    const std::string_view digits = rt::alltrim(cYear);
    // "  2024 " trims to four digits and is accepted; "24" is rejected.
    if (digits.size() != kYearWidth) return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(std::string(digits));
}

rt::Value DFECHA(int nDay, int nMonth, std::string_view cYear) {
    return rt::Value::date(dayNumberOf(nDay, nMonth, cYear));
}

std::string CDEVLETRA(int nDay, int nMonth, std::string_view cYear) {
    const int nDow = rt::dow(dayNumberOf(nDay, nMonth, cYear));
    if (nDow == 0) return "";
    // dow counts from Sunday (1); the initials from Monday.
    return std::string(1, "LMXJVSD"[(nDow + 5) % 7]);
}

void FillYear(Planning& oPlanning, std::string_view cYear) {
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        std::string& cMonth = oPlanning.aMonths[std::size_t(nMonth - 1)];
        cMonth.resize(kMonthWidth, ' ');
        for (int nDay = 1; nDay <= 31; ++nDay) {
            const int nDow = rt::dow(dayNumberOf(nDay, nMonth, cYear));
            if (nDow == 0) continue;
            // Saturday (7) becomes 'D', Sunday (1) becomes 'E', and every other weekday 'C'. The
            // index always fits, because the text was just resized to 31.
            cMonth[std::size_t(nDay - 1)] = nDow == 7 ? 'D' : nDow == 1 ? 'E' : 'C';
        }
    }
    // The year is stored exactly as passed, without trimming.
    oPlanning.cAnio = std::string(cYear);
}

}  // namespace kx::agenda
