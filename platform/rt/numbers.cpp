/*
 * Converts numbers to and from text: rounding half away from zero, choosing display width and
 * decimals, right-aligning Str output with asterisks when it does not fit, and parsing Val. str is
 * the core and numberText trims its output. fixed and digitsOf turn a value into digits at a given
 * number of decimals; an integer at zero decimals is printed exactly.
 */
#include "platform/rt/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/rt/set.h"

namespace kx::rt {
namespace {

std::string fixed(double value, int decimals) {
    char buffer[400];
    int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    // An encoding error or a result too long for the buffer gives a run of asterisks, which str
    // then reports as not fitting.
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) return std::string(sizeof buffer, '*');
    std::string text(buffer, static_cast<std::size_t>(n));
    // No "-0.00": a value that rounds to zero has no sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string digitsOf(const Value& number, int decimals) {
    if (number.isInteger() && decimals == 0) return std::to_string(number.asInteger());
    return fixed(roundHalfAway(number.asDouble(), decimals), decimals);
}

}  // namespace

double roundHalfAway(double value, int decimals) {
    if (decimals > 15 || !std::isfinite(value)) return value;
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    if (std::fabs(scaled) >= 1e17) return value;
    // The scaled value is multiplied by 1 + 8 epsilon before std::round. With decimals -2, 1234
    // scales to 12.34, rounds to 12 and divides back to 1200.
    return std::round(scaled * (1 + 8 * DBL_EPSILON)) / scale;
}

int displayWidth(const Value& number) {
    if (number.width() > 0) return number.width();
    double d = number.asDouble();
    return d > -1e9 && d < 1e10 ? 10 : 20;
}

Value fieldNumber(double value, int length, int decimals) {
    if (decimals <= 0 && std::fabs(value) < 9e18 && value == std::trunc(value))
        return Value::integer(static_cast<std::int64_t>(value), length);
    // With decimals, the whole part's width is the length minus the decimals and the point, so
    // N(16,6) gives 9.
    return Value::decimal(value, decimals, decimals > 0 ? length - decimals - 1 : length);
}

int displayDecimals(const Value& number) {
    if (number.isInteger()) return 0;
    return sets().fixed ? sets().decimals : number.decimals();
}

std::string str(const Value& number, std::optional<int> width, std::optional<int> decimals) {
    int dec = decimals ? std::max(*decimals, 0) : width ? 0 : displayDecimals(number);
    int total = width ? *width : displayWidth(number) + (dec > 0 ? dec + 1 : 0);
    // When both are given and the decimals leave no room for a whole digit, they shrink to width
    // minus 2, so Str(1.5, 3, 2) uses 1 decimal and gives "1.5".
    if (decimals && width && dec > 0 && dec + 1 >= total) dec = std::max(total - 2, 0);
    if (total <= 0) return {};
    if (!number.isInteger() && !std::isfinite(number.asDouble()))
        return std::string(static_cast<std::size_t>(total), '*');
    std::string text = digitsOf(number, dec);
    if (static_cast<int>(text.size()) > total) return std::string(static_cast<std::size_t>(total), '*');
    // Without options, a decimal 12.5 with one decimal and no width of its own is 10 + 2 = 12
    // wide: eight blanks, then "12.5".
    return std::string(static_cast<std::size_t>(total) - text.size(), ' ') + text;
}

std::string numberText(const Value& number) {
    std::string text = str(number);
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

Value val(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return Value::integer(0);
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    std::string digits;
    int decimals = -1;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0) {
            digits += c;
            decimals = 0;
        } else {
            break;
        }
    }
    // Up to 18 digits with no point always fit a 64-bit integer; longer digit runs and any point
    // go through strtod as a decimal. " -12.50x" stops at the x and gives -12.5 with 2 decimals.
    if (decimals < 0 && !digits.empty() && digits.size() <= 18) {
        std::int64_t n = std::stoll(digits);
        return Value::integer(negative ? -n : n);
    }
    double d = digits.empty() || digits == "." ? 0.0 : std::strtod(digits.c_str(), nullptr);
    return Value::decimal(negative ? -d : d, decimals < 0 ? 0 : decimals);
}

}  // namespace kx::rt
