#pragma once
// The days of a planning's year: which exist, their weekday initials and the letters a new year starts with.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::agenda {

// One planning as edited: its title, year and twelve month texts (position d the concept key of day d).
struct Planning {
    std::string cTitulo;
    std::string cAnio;
    std::array<std::string, 12> aMonths;
};

// A planning of blanks, every field at its width.
Planning BlankPlanning();

// The year of a planning's text, when it is four digits.
std::optional<int> YearOf(std::string_view cYear);
// The date of that day of the year; the empty date when the day does not exist or the year is not four
// digits.
rt::Value DFECHA(int nDay, int nMonth, std::string_view cYear);
// The weekday initial of that day ("LMXJVSD", Monday first); "" when the day does not exist.
std::string CDEVLETRA(int nDay, int nMonth, std::string_view cYear);
// Every day of the year gets "C", Saturdays "D" and Sundays "E"; days that do not exist keep their blank.
void FillYear(Planning& oPlanning, std::string_view cYear);

}  // namespace kx::agenda
