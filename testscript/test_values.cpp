/*
 * Draws random test values for a script's fields from one time-seeded generator, NRANDOM, which
 * every other function here calls, so each draw of any kind moves the same shared seed. NUMERO
 * scales its range to whole numbers by ten to the nDec, FECHA draws a day offset, CADENA builds a
 * text one character at a time, and MESMENOS and MESMAS step a date one month through monthStep.
 * resetRandomSeed empties the seed, so the next draw seeds again from the clock.
 */
#include "testscript/test_values.h"

#include <cmath>
#include <optional>

#include "foundation/messages.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"

namespace kx::testscript {
namespace {

using rt::literals::operator""_cp;

// Empty until the first NRANDOM draw, then the previous draw plus the time of that draw.
std::optional<double> seed;

// The symbols a text may hold (the apostrophe twice, as the list always had it), UTF-8.
constexpr char kSymbols[] = "\\!·$%&/()=?¿'¡*^}{¨´_-.:,;<>\"'";

// A number as Str() writes it without a width.
std::string numberText(double n) {
    // Whole values print with no decimal point, so 20.0 gives "20"; other values use the current
    // Decimals setting.
    if (n == std::trunc(n)) return rt::str(rt::Value::integer(static_cast<std::int64_t>(n)));
    return rt::str(rt::Value::decimal(n, static_cast<int>(rt::set(rt::SetOption::Decimals).asInteger())));
}

std::int32_t monthStep(std::int32_t dDate, int step) {
    rt::CivilDate date = rt::civil(dDate);
    // A year of 0 is the empty date, and stepping it gives the empty date 0.
    if (date.year == 0) return 0;
    int month = date.month + step;
    int year = date.year;
    // Only a step of one month is handled: from January minus one the date goes to December of the
    // year before, so 15-01-2024 gives 15-12-2023.
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    return rt::dayNumber(year, month, date.day);
}

}  // namespace

std::int64_t NRANDOM(double n) {
    if (n < 0) return 0;
    // The seed starts on the first call, not at program start.
    if (!seed) seed = rt::secondsSinceMidnight();
    double now = rt::secondsSinceMidnight();
    // fmod by n + 1 gives a value in [0, n + 1), and truncating it gives 0 to n. For example, seed
    // 100, now 200 and n 9 give 20000 mod 10 = 0, and the seed becomes 200.
    double v = std::fmod(*seed * now, n + 1);
    seed = v + now;
    return static_cast<std::int64_t>(v);
}

double NUMERO(double nFrom) {
    // A negative nFrom gives an upper end below it, for example -1 gives -10, so the call ends
    // with the message and 0.
    return NUMERO(nFrom, nFrom * 10, 0);
}

double NUMERO(double nFrom, double nTo, int nDec) {
    if (nTo < nFrom) {
        foundation::WQOUT({rt::Value::string("El número destino "_cp + numberText(nTo) +
                                             " debe ser mayor que el origen" + numberText(nFrom))});
        return 0;
    }
    SavedSetting decimals(rt::SetOption::Decimals, rt::Value::integer(nDec));
    // For example, 1.5 to 2.5 with one decimal: f is 10, the range is 15 to 25, NRANDOM(10) plus
    // 15 lies between 15 and 25, and dividing gives 1.5 to 2.5.
    double f = std::pow(10.0, nDec);
    double from = nFrom * f;
    double to = nTo * f;
    double v = static_cast<double>(NRANDOM(to - from)) + from;
    v /= f;
    return nDec == 0 ? std::trunc(v) : v;
}

std::int32_t FECHA() {
    return FECHA(rt::dayNumber(2000, 1, 1), rt::dayNumber(2099, 12, 31));
}

std::int32_t FECHA(std::int32_t dFrom, std::int32_t dTo) {
    // dTo itself can come out; when dTo is before dFrom, NRANDOM gives 0 and the result is dFrom.
    return dFrom + static_cast<std::int32_t>(NRANDOM(dTo - dFrom));
}

std::string CADENA(int nLen, const TextKinds& kinds) {
    static const std::string symbols = rt::toCp1252(kSymbols);
    static const std::string accents = "áéíóúÁÉÍÓÚ"_cp;
    // m is the number of loop passes: the length less one each for ñ, ç and the accent that are
    // added afterwards, and less the blanks.
    int m = nLen - (kinds.lEnye ? 1 : 0) - (kinds.lCedilla ? 1 : 0) - (kinds.lAccents ? 1 : 0);
    int blanks = 0;
    if (kinds.lBlanks) {
        // The blanks make up 1 to 30 percent of nLen, with at least one: nLen 20 with a draw of 9
        // gives 20 * 10 / 100 = 2.
        blanks = std::max(1, static_cast<int>(nLen * (NRANDOM(29) + 1) / 100));
        m -= blanks;
    }
    std::string text;
    for (int n = 0; n < m; ++n) {
        // Every pass draws one candidate of each kind before filtering, so the seed moves the same
        // number of times whichever kinds are on.
        char upper = static_cast<char>('A' + NRANDOM(25));
        char lower = static_cast<char>('a' + NRANDOM(25));
        char digit = static_cast<char>('0' + NRANDOM(9));
        char symbol = symbols[static_cast<std::size_t>(NRANDOM(29))];
        std::string enabled;
        if (kinds.lUpper) enabled += upper;
        if (kinds.lLower) enabled += lower;
        if (kinds.lDigits) enabled += digit;
        if (kinds.lSymbols) enabled += symbol;
        if (enabled.empty()) continue;
        // NRANDOM(size - 1) gives an index from 0 to size - 1, so any enabled kind can be chosen.
        text += enabled[static_cast<std::size_t>(NRANDOM(static_cast<double>(enabled.size()) - 1))];
    }
    if (kinds.lEnye) text = "ñ"_cp + text;
    if (kinds.lCedilla) text = "ç"_cp + text;
    for (int n = 0; n < blanks; ++n) {
        // A blank goes after the first character or later, never in front of it; into an empty
        // text it goes at 0.
        std::size_t after = text.empty() ? 0 : static_cast<std::size_t>(NRANDOM(double(text.size()) - 1) + 1);
        text.insert(after, 1, ' ');
    }
    // The accent is added last, so it always comes first, in front of the ç and the ñ.
    if (kinds.lAccents) text = accents[static_cast<std::size_t>(NRANDOM(9))] + text;
    return text;
}

std::int32_t MESMENOS(std::int32_t dDate) {
    return monthStep(dDate, -1);
}

std::int32_t MESMAS(std::int32_t dDate) {
    return monthStep(dDate, 1);
}

void resetRandomSeed() {
    seed.reset();
}

}  // namespace kx::testscript
