#include "ui/date_text.h"

#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/text.h"

namespace kx::ui {

using namespace rt::literals;

// Writes a day number as a Spanish long date, for example "Martes, 15 Marzo 2011".
std::string DDATETOSTRING(std::int32_t dDate) {
    static const std::string weekdays[] = {"Domingo", "Lunes",   "Martes",   "Miércoles"_cp,
                                           "Jueves",  "Viernes", "Sábado"_cp};
    static const std::string months[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                         "Mayo",       "Junio",   "Julio",     "Agosto",
                                         "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Date 0 is the empty date and gives "".
    if (dDate == 0) return "";
    rt::CivilDate d = rt::civil(dDate);
    std::string day = std::to_string(d.day);
    // rt::dow counts from 1 with Domingo first. A one-digit day gets one leading space, so day 5
    // becomes " 5" and every day takes two places.
    return weekdays[rt::dow(dDate) - 1] + ", " + std::string(2 - day.size(), ' ') + day + " " +
           months[d.month - 1] + " " + std::to_string(d.year);
}

}  // namespace kx::ui
