/*
 * Builds series of number, text and date values for the value editor, checking each request first
 * so that an impossible one comes back with a refusal reason instead of values. Random values pass
 * through drawn, which retries on repeats within a draw budget. Every kind is then ordered by
 * sortAsAsked and judged by fitting, which refuses a series whose CR LF joined text exceeds
 * kEditorCapacity. Ranges too small for the count without repeats, and counts whose text surely
 * could not fit, are refused before any draw.
 */
#include "testscript/series.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/set.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"
#include "testscript/window_functions.h"

namespace kx::testscript {
namespace {

using rt::literals::operator""_cp;

// Letters, digits and distinct symbols a text may draw from.
constexpr double kLetters = 26;
constexpr double kDigits = 10;
constexpr double kSymbolKinds = 29;

// Draws a value may take per value asked before a series without repeats is given up: the source may come
// back to the same values while the clock stands still.
constexpr std::int64_t kDrawsPerValue = 1000;

// Values drawn one by one; without repeats a value already drawn is drawn again. Nothing when the values
// could not be completed.
template <class Value, class Draw>
std::optional<std::vector<Value>> drawn(std::int64_t nCount, bool lNoRepeat, Draw draw) {
    std::vector<Value> values;
    std::set<Value> seen;
    for (std::int64_t tries = 0; static_cast<std::int64_t>(values.size()) < nCount; ++tries) {
        // The budget is 1000 draws per value asked plus 1000 more: asking 5 values allows 6000
        // draws before giving up.
        if (tries >= (nCount + 1) * kDrawsPerValue) return std::nullopt;
        Value value = draw();
        // A repeat costs a try without adding a value, so lNoRepeat over a narrow range runs into
        // the budget rather than looping for ever.
        if (lNoRepeat && !seen.insert(value).second) continue;
        values.push_back(value);
    }
    return values;
}

template <class Value>
void sortAsAsked(std::vector<Value>& values, SeriesOrder order) {
    if (order == SeriesOrder::Ascending) std::stable_sort(values.begin(), values.end());
    if (order == SeriesOrder::Descending) std::stable_sort(values.begin(), values.end(), std::greater<>());
}

Series refused(std::string reason) {
    return {{}, std::move(reason)};
}

// A series whose text the editor cannot hold is refused.
Series fitting(std::vector<std::string> values) {
    if (seriesText(values).size() > kEditorCapacity)
        return refused("La serie no cabe en la lista de valores");
    return {std::move(values), ""};
}

const char kNotCompleted[] = "No se ha podido completar la serie sin repetir valores";

const std::string& tooFew() {
    static const std::string text = "El rango no tiene tantos valores distintos"_cp;
    return text;
}

}  // namespace

std::string seriesText(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values)
        text += value + "\r\n";
    return text;
}

Series numberSeries(const NumberSeries& ask) {
    if (ask.nTo == ask.nFrom) return refused("Debe elegir un rango");
    double f = std::pow(10.0, ask.nDec);
    std::vector<double> numbers;
    if (ask.lRandom) {
        if (ask.nTo < ask.nFrom) return refused("El origen debe ser menor que el destino");
        // The distinct values in the range at nDec decimals: from 1 to 3 with 1 decimal there are
        // (3-1)*10+1 = 21, so asking 22 without repeats is refused.
        if (ask.lNoRepeat && (ask.nTo - ask.nFrom) * f + 1 < static_cast<double>(ask.nCount))
            return refused(tooFew());
        auto values =
            drawn<double>(ask.nCount, ask.lNoRepeat, [&] { return NUMERO(ask.nFrom, ask.nTo, ask.nDec); });
        if (!values) return refused(kNotCompleted);
        numbers = std::move(*values);
    } else if (ask.nStep != 1) {
        // Steps are in units of the last decimal, so the loop runs over values scaled by f. From 1
        // to 2 with nDec 1 and nStep 3 it visits 10, 13, 16 and 19, that is 1, 1.3, 1.6 and 1.9. A
        // zero step, or one pointing away from nTo, is refused.
        if (ask.nStep == 0 || (ask.nTo - ask.nFrom) * ask.nStep < 0)
            return refused("El incremento no llega al destino");
        double to = ask.nTo * f;
        for (double v = ask.nFrom * f; ask.nStep > 0 ? v <= to : v >= to; v += ask.nStep) {
            numbers.push_back(v / f);
            if (numbers.size() * 2 > kEditorCapacity) break;  // refused below as too long
        }
    } else {
        // The counted series takes nCount values in equal steps of the range over nCount, so nTo
        // itself is not reached: from 0 to 10 with 5 values gives 0, 2, 4, 6, 8.
        double inc = (ask.nTo - ask.nFrom) * f / static_cast<double>(std::max<std::int64_t>(ask.nCount, 1));
        for (std::int64_t n = 0; n < ask.nCount && static_cast<std::size_t>(n) * 2 <= kEditorCapacity; ++n)
            numbers.push_back((ask.nFrom * f + inc * static_cast<double>(n)) / f);
    }
    sortAsAsked(numbers, ask.order);
    std::vector<std::string> values;
    for (double v : numbers)
        values.push_back(STRTRIM(rt::Value::decimal(v, ask.nDec)));
    return fitting(std::move(values));
}

Series textSeries(const TextSeries& ask) {
    const TextKinds& k = ask.kinds;
    double alphabet = (k.lUpper ? kLetters : 0) + (k.lLower ? kLetters : 0) + (k.lDigits ? kDigits : 0) +
                      (k.lSymbols ? kSymbolKinds : 0);
    // At most this many different texts: the drawn characters, the accent in front and where blanks go.
    int drawnCharacters =
        ask.nLen - (k.lEnye ? 1 : 0) - (k.lCedilla ? 1 : 0) - (k.lAccents ? 1 : 0) - (k.lBlanks ? 1 : 0);
    // Example: capitals only, nLen 3, accents and blanks ticked. That leaves 3-1-1 = 1 drawn
    // character, so the count is 26 * 10 * 2^3 = 2080 possible texts.
    double possible = (alphabet == 0 ? 1 : std::pow(alphabet, std::max(drawnCharacters, 0))) *
                      (k.lAccents ? 10 : 1) * (k.lBlanks ? std::pow(2.0, ask.nLen) : 1);
    if (ask.lNoRepeat && possible < static_cast<double>(ask.nCount)) return refused(tooFew());
    // Each text takes at most nLen characters plus CR LF, so a series that could not fit is
    // refused before drawing.
    if (static_cast<std::size_t>(ask.nCount) * (static_cast<std::size_t>(std::max(ask.nLen, 0)) + 2) >
        kEditorCapacity)
        return refused("La serie no cabe en la lista de valores");
    auto drawnTexts = drawn<std::string>(ask.nCount, ask.lNoRepeat,
                                         [&] { return std::string(rt::rtrim(CADENA(ask.nLen, ask.kinds))); });
    if (!drawnTexts) return refused(kNotCompleted);
    std::vector<std::string> texts = std::move(*drawnTexts);
    sortAsAsked(texts, ask.order);
    return fitting(std::move(texts));
}

Series dateSeries(const DateSeries& ask) {
    if (ask.dTo < ask.dFrom) return refused("El origen debe ser menor que el destino");
    // Dates are day numbers, so the range holds dTo - dFrom + 1 days.
    if (ask.lNoRepeat && ask.dTo - ask.dFrom + 1 < ask.nCount) return refused(tooFew());
    if (static_cast<std::size_t>(ask.nCount) * 12 > kEditorCapacity)
        return refused("La serie no cabe en la lista de valores");
    auto drawnDates =
        drawn<std::int32_t>(ask.nCount, ask.lNoRepeat, [&] { return FECHA(ask.dFrom, ask.dTo); });
    if (!drawnDates) return refused(kNotCompleted);
    std::vector<std::int32_t> dates = std::move(*drawnDates);
    sortAsAsked(dates, ask.order);
    std::vector<std::string> values;
    for (std::int32_t date : dates)
        values.push_back(ask.lTwoDigitYear ? rt::dtoc(date, "dd-mm-yy") : rt::dtoc(date));
    return fitting(std::move(values));
}

}  // namespace kx::testscript
