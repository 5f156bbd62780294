/*
 * Registers the numeric functions: conversion between numbers and text (STR, STRZERO, VAL,
 * TRANSFORM) and arithmetic (INT, ROUND, ABS, MAX, MIN). Each builds an Arguments checker for its
 * name and subcode, fails the call on a wrong type, and hands the work to numbers.h and
 * operators.h.
 */
#include <cmath>

#include "platform/rt/function_groups.h"
#include "platform/rt/numbers.h"
#include "platform/rt/operators.h"
#include "platform/rt/picture.h"

namespace kx::rt::detail {
namespace {

// An optional width or decimals argument: an absent one gives nullopt so str picks its default,
// and a given one is clamped to -1..1000.
std::optional<int> optionalInt(const Arguments& call, std::size_t i) {
    if (!call.given(i)) return std::nullopt;
    return static_cast<int>(std::clamp<std::int64_t>(call[i].asInteger(), -1, 1000));
}

// Max and Min: two numbers or two dates; `pickFirst` decides between them.
Value extreme(Args args, std::string_view name, int subCode, bool wantGreater) {
    Arguments call(args, name, subCode);
    bool numbers = call.is(0, Type::Number) && call.is(1, Type::Number);
    bool dates = call.is(0, Type::Date) && call.is(1, Type::Date);
    if (!numbers && !dates) return call.fail();
    // Ties count as greater, so MAX returns the first argument and MIN the second when both are
    // equal.
    bool firstGreater = greaterEqual(call[0], call[1]).asLogical();
    return firstGreater == wantGreater ? call.take(0) : call.take(1);
}

}  // namespace

void addNumberFunctions(const AddFunction& add) {
    add("STR", [](Args args) {
        Arguments call(args, "STR", 1099);
        if (!call.is(0, Type::Number) || !call.accepts(1, Type::Number, true) ||
            !call.accepts(2, Type::Number, true))
            return call.fail();
        return Value::string(str(call[0], optionalInt(call, 1), optionalInt(call, 2)));
    });
    add("STRZERO", [](Args args) {
        Arguments call(args, "STRZERO", 1099);
        if (!call.is(0, Type::Number) || !call.accepts(1, Type::Number, true) ||
            !call.accepts(2, Type::Number, true))
            return call.fail();
        std::string text = str(call[0], optionalInt(call, 1), optionalInt(call, 2));
        // The sign is noted before blanks and the minus become zeros; for -5 at width 5, "   -5"
        // turns into "00000" and then "-0005".
        bool negative = text.find('-') != std::string::npos;
        for (char& c : text) {
            if (c == ' ' || c == '-') c = '0';
        }
        if (negative && !text.empty()) text[0] = '-';
        return Value::string(text);
    });
    add("VAL", [](Args args) {
        Arguments call(args, "VAL", 1098);
        if (!call.is(0, Type::String)) return call.fail();
        return val(call[0].text());
    });
    add("TRANSFORM", [](Args args) {
        Arguments call(args, "TRANSFORM", 1122);
        // Argument 0 may be of any type; only the optional picture must be text.
        if (!call.accepts(1, Type::String, true)) return call.fail();
        return Value::string(transform(call[0], call.given(1) ? call[1].text() : std::string_view()));
    });
    add("INT", [](Args args) {
        Arguments call(args, "INT", 1090);
        if (!call.is(0, Type::Number)) return call.fail();
        double whole = std::trunc(call[0].asDouble());
        // Magnitudes under 9e18 fit a 64-bit integer and come back as integers; larger ones stay
        // decimals with no decimals.
        if (call[0].isInteger() || std::fabs(whole) < 9e18) return Value::integer(call[0].asInteger());
        return Value::decimal(whole, 0);
    });
    add("ROUND", [](Args args) {
        Arguments call(args, "ROUND", 1094);
        if (!call.is(0, Type::Number) || !call.is(1, Type::Number)) return call.fail();
        // Decimals are clamped to -20..20. An integer rounded at zero or more decimals is already
        // exact and returns unchanged, while a negative count rounds to tens and above, so
        // ROUND(1234, -2) gives 1200.
        int decimals = static_cast<int>(std::clamp<std::int64_t>(call[1].asInteger(), -20, 20));
        if (call[0].isInteger() && decimals >= 0) return call.take(0);
        return Value::decimal(roundHalfAway(call[0].asDouble(), decimals), std::max(decimals, 0));
    });
    add("ABS", [](Args args) {
        Arguments call(args, "ABS", 1089);
        if (!call.is(0, Type::Number)) return call.fail();
        // negate keeps the display width of the value it negates.
        return call[0].asDouble() < 0 ? negate(call[0]) : call.take(0);
    });
    add("MAX", [](Args args) { return extreme(args, "MAX", 1093, true); });
    add("MIN", [](Args args) { return extreme(args, "MIN", 1092, false); });
}

}  // namespace kx::rt::detail
