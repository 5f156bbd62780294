/*
 * Implements the expression operators over Value: arithmetic, concatenation, comparison, equality
 * and the $ substring test. Numbers stay 64-bit integers while both operands are integers and the
 * result does not overflow; otherwise they become doubles carrying a decimal count. Dates add and
 * subtract day counts. Comparisons go through order, which ranks two values of the same kind. An
 * operand pair that no operator accepts raises an argument error with the operator's subcode and
 * both values.
 */
#include "platform/rt/operators.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/rt/error.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"

namespace kx::rt {
namespace {

Value operatorError(int subCode, std::string_view operation, const Value& a, const Value& b) {
    Value args[] = {a, b};
    return argumentError(subCode, operation, args);
}

bool bothNumbers(const Value& a, const Value& b) {
    return a.isNumber() && b.isNumber();
}

bool bothIntegers(const Value& a, const Value& b) {
    return a.isInteger() && b.isInteger();
}

Value dateAt(std::int64_t day) {
    // Date results are clamped to day numbers from 0 to the largest 32-bit value instead of
    // wrapping.
    return Value::date(static_cast<std::int32_t>(std::clamp<std::int64_t>(day, 0, 0x7FFFFFFF)));
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The order of two values of the same kind for the comparison operators; nullopt when they cannot be
// ordered.
std::optional<int> order(const Value& a, const Value& b) {
    if (a.isString() && b.isString()) return compareText(a.text(), b.text(), sets().exact);
    // Two integers compare exactly; once either operand is a double, both compare as doubles.
    // False orders before true.
    if (bothIntegers(a, b)) return a.asInteger() < b.asInteger() ? -1 : a.asInteger() > b.asInteger() ? 1 : 0;
    if (bothNumbers(a, b)) return a.asDouble() < b.asDouble() ? -1 : a.asDouble() > b.asDouble() ? 1 : 0;
    if (a.isDate() && b.isDate()) return a.dayNumber() < b.dayNumber() ? -1 : a.dayNumber() > b.dayNumber();
    if (a.isLogical() && b.isLogical()) return int(a.asLogical()) - int(b.asLogical());
    return std::nullopt;
}

Value compared(const Value& a, const Value& b, int subCode, std::string_view operation, bool (*test)(int)) {
    if (auto result = order(a, b)) return Value::logical(test(*result));
    return operatorError(subCode, operation, a, b);
}

Value concatenated(Value&& a, const Value& b) {
    Value result = std::move(a);
    result.append(b.text());
    return result;
}

Value plusOther(const Value& a, const Value& b) {
    if (a.isDate() && b.isNumber()) return dateAt(a.dayNumber() + b.asInteger());
    if (a.isNumber() && b.isDate()) return dateAt(b.dayNumber() + a.asInteger());
    if (bothNumbers(a, b)) {
        std::int64_t sum;
        // On 64-bit overflow the sum falls back to a double, so INT64_MAX + 1 becomes a decimal;
        // its decimals are the larger of the two operands'.
        if (bothIntegers(a, b) && !__builtin_add_overflow(a.asInteger(), b.asInteger(), &sum))
            return Value::integer(sum);
        return Value::decimal(a.asDouble() + b.asDouble(), std::max(a.decimals(), b.decimals()));
    }
    return operatorError(1081, "+", a, b);
}

}  // namespace

int compareText(std::string_view a, std::string_view b, bool exact) {
    if (exact) return collate(withoutTrailingBlanks(a), withoutTrailingBlanks(b));
    // Without SET EXACT, only as much of the left text as the right one is long is compared: "ABC"
    // = "AB" compares "AB" with "AB", while "AB" = "ABC" compares the whole texts.
    if (b.size() <= a.size()) return collate(a.substr(0, b.size()), b);
    return collate(a, b);
}

Value plus(const Value& a, const Value& b) {
    if (a.isString() && b.isString()) return concatenated(Value(a), b);
    return plusOther(a, b);
}

Value plus(Value&& a, const Value& b) {
    if (a.isString() && b.isString()) return concatenated(std::move(a), b);
    return plusOther(a, b);
}

Value minus(const Value& a, const Value& b) {
    // Date minus date gives the whole days between them as an integer; date minus number moves the
    // date back.
    if (a.isDate() && b.isDate()) return Value::integer(a.dayNumber() - b.dayNumber());
    if (a.isDate() && b.isNumber()) return dateAt(a.dayNumber() - b.asInteger());
    if (bothNumbers(a, b)) {
        std::int64_t difference;
        if (bothIntegers(a, b) && !__builtin_sub_overflow(a.asInteger(), b.asInteger(), &difference))
            return Value::integer(difference);
        return Value::decimal(a.asDouble() - b.asDouble(), std::max(a.decimals(), b.decimals()));
    }
    if (a.isString() && b.isString()) {
        // The left text's trailing blanks move to the end of the result.
        std::string_view left = withoutTrailingBlanks(a.text());
        Value result = Value::string(left);
        result.append(b.text());
        // For "AB  " - "CD" the result is "ABCD  ": the two blanks are counted from the left
        // text's full size.
        result.append(std::string(a.text().size() - left.size(), ' '));
        return result;
    }
    return operatorError(1082, "-", a, b);
}

Value times(const Value& a, const Value& b) {
    if (!bothNumbers(a, b)) return operatorError(1083, "*", a, b);
    std::int64_t product;
    if (bothIntegers(a, b) && !__builtin_mul_overflow(a.asInteger(), b.asInteger(), &product))
        return Value::integer(product);
    // Decimals add up in a product, so 1.5 * 2.25 carries 3.
    return Value::decimal(a.asDouble() * b.asDouble(), a.decimals() + b.decimals());
}

Value divide(const Value& a, const Value& b) {
    if (!bothNumbers(a, b)) return operatorError(1084, "/", a, b);
    if (b.asDouble() == 0.0) {
        Value args[] = {a, b};
        return zeroDivisor("/", args);
    }
    // Division always yields a decimal with SET DECIMALS places, even for two integers.
    return Value::decimal(a.asDouble() / b.asDouble(), sets().decimals);
}

Value modulo(const Value& a, const Value& b) {
    if (!bothNumbers(a, b)) return operatorError(1085, "%", a, b);
    if (b.asDouble() == 0.0) {
        Value args[] = {a, b};
        return zeroDivisor("%", args);
    }
    // INT64_MIN % -1 is left to fmod because the integer form is undefined in C++. In both paths
    // the result's sign follows the dividend, so -7 % 3 is -1.
    if (bothIntegers(a, b) && !(a.asInteger() == INT64_MIN && b.asInteger() == -1))
        return Value::integer(a.asInteger() % b.asInteger());
    return Value::decimal(std::fmod(a.asDouble(), b.asDouble()), std::max(a.decimals(), b.decimals()));
}

Value power(const Value& a, const Value& b) {
    if (!bothNumbers(a, b)) return operatorError(1088, "^", a, b);
    return Value::decimal(std::pow(a.asDouble(), b.asDouble()), sets().decimals);
}

Value negate(const Value& a) {
    // INT64_MIN has no positive 64-bit counterpart, so it negates as a double; the display width
    // is kept either way.
    if (a.isInteger() && a.asInteger() != INT64_MIN) return Value::integer(-a.asInteger(), a.width());
    if (a.isNumber()) return Value::decimal(-a.asDouble(), a.decimals(), a.width());
    Value args[] = {a};
    return argumentError(1080, "-", args);
}

Value equal(const Value& a, const Value& b) {
    // NIL equals only NIL and is never an operand error; arrays, code blocks and objects are equal
    // only when they are the same reference.
    if (a.isNil() || b.isNil()) return Value::logical(a.isNil() && b.isNil());
    if (a.isArray() || a.isBlock() || a.isObject()) return exactlyEqual(a, b);
    return compared(a, b, 1071, "=", [](int r) { return r == 0; });
}

Value notEqual(const Value& a, const Value& b) {
    if (a.isNil() || b.isNil()) return Value::logical(!(a.isNil() && b.isNil()));
    if (a.isArray() || a.isBlock() || a.isObject()) return Value::logical(!exactlyEqual(a, b).asLogical());
    return compared(a, b, 1072, "<>", [](int r) { return r != 0; });
}

Value exactlyEqual(const Value& a, const Value& b) {
    if (a.isNil() || b.isNil()) return Value::logical(a.isNil() && b.isNil());
    // Unlike =, == compares strings byte for byte, trailing blanks and length included, regardless
    // of SET EXACT.
    if (a.isString() && b.isString()) return Value::logical(a.text() == b.text());
    if (a.type() == b.type() && (a.isArray() || a.isBlock() || a.isObject()))
        return Value::logical(a.sameReference(b));
    if (auto result = order(a, b); result && !a.isString()) return Value::logical(*result == 0);
    return operatorError(1070, "==", a, b);
}

Value less(const Value& a, const Value& b) {
    return compared(a, b, 1073, "<", [](int r) { return r < 0; });
}
Value lessEqual(const Value& a, const Value& b) {
    return compared(a, b, 1074, "<=", [](int r) { return r <= 0; });
}
Value greater(const Value& a, const Value& b) {
    return compared(a, b, 1075, ">", [](int r) { return r > 0; });
}
Value greaterEqual(const Value& a, const Value& b) {
    return compared(a, b, 1076, ">=", [](int r) { return r >= 0; });
}

Value contains(const Value& a, const Value& b) {
    if (!a.isString() || !b.isString()) return operatorError(1109, "$", a, b);
    // a $ b asks whether a occurs in b; an empty left text is never contained, so "" $ "abc" is
    // false.
    return Value::logical(!a.text().empty() && b.text().find(a.text()) != std::string_view::npos);
}

}  // namespace kx::rt
