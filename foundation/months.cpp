#include "foundation/months.h"

#include <array>

#include "platform/rt/dates.h"

namespace kx::foundation {
namespace {

// The day that stands in for one the target month lacks; 0 when none does.
int replacementDay(int day, int month) {
    if (day < 29) return 0;
    if (month == 2) return 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 0;
}

}  // namespace

std::string CMES(int nMonth) {
    static const std::array<const char*, 12> names = {"Enero ",     "Febrero ", "Marzo ",     "Abril ",
                                                      "Mayo ",      "Junio ",   "Julio ",     "Agosto ",
                                                      "Septiembre", "Octubre ", "Noviembre ", "Diciembre "};
    if (nMonth < 1 || nMonth > 12) return "";
    return names[static_cast<std::size_t>(nMonth - 1)];
}

std::int32_t DADDMONTHS(std::int32_t dDate, int nMonths) {
    if (dDate == 0) return 0;
    rt::CivilDate date = rt::civil(dDate);
    int years = nMonths / 12;
    int rest = nMonths - 12 * years;
    int year = date.year + years;
    int month = date.month + rest;
    // Whole years carry both ways, so no month falls outside 1 to 12.
    if (month > 12) {
        ++year;
        month -= 12;
    } else if (month < 1) {
        --year;
        month += 12;
    }
    std::int32_t result = rt::dayNumber(year, month, date.day);
    if (result != 0) return result;
    int day = replacementDay(date.day, month);
    return day == 0 ? 0 : rt::dayNumber(year, month, day);
}

}  // namespace kx::foundation
