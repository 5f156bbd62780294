/*
 * Registers the runtime's date functions by name through `add`. DATE, TIME and SECONDS read the
 * clock and ignore their arguments. The rest go through two helpers that check the single
 * argument's type, fail the call with the function's own subcode, and pass the checked value to a
 * conversion: ofDate serves functions taking a date, and toDate serves those parsing text into a
 * date.
 */
#include "platform/rt/clock.h"
#include "platform/rt/dates.h"
#include "platform/rt/function_groups.h"

namespace kx::rt::detail {
namespace {

// A function of one date argument.
Value ofDate(Args args, std::string_view name, int subCode, Value (*result)(std::int32_t day)) {
    Arguments call(args, name, subCode);
    // Any argument 0 that is not a date fails the call before the conversion runs, so each
    // conversion receives only a valid day number.
    if (!call.is(0, Type::Date)) return call.fail();
    return result(call[0].dayNumber());
}

// A function of one text argument giving a date.
Value toDate(Args args, std::string_view name, int subCode, std::int32_t (*parse)(std::string_view)) {
    Arguments call(args, name, subCode);
    // Only text reaches the parser; the parsed day number becomes a date value directly.
    if (!call.is(0, Type::String)) return call.fail();
    return Value::date(parse(call[0].text()));
}

}  // namespace

void addDateFunctions(const AddFunction& add) {
    add("DATE", [](Args) { return Value::date(today()); });
    add("TIME", [](Args) { return Value::string(timeOfDay()); });
    // Seconds since midnight are returned as a decimal carrying two decimals.
    add("SECONDS", [](Args) { return Value::decimal(secondsSinceMidnight(), 2); });
    add("DTOC", [](Args args) {
        return ofDate(args, "DTOC", 1118, [](std::int32_t day) { return Value::string(dtoc(day)); });
    });
    add("DTOS", [](Args args) {
        return ofDate(args, "DTOS", 1120, [](std::int32_t day) { return Value::string(dtos(day)); });
    });
    add("CTOD", [](Args args) {
        return toDate(args, "CTOD", 1119, [](std::string_view text) { return ctod(text); });
    });
    add("STOD", [](Args args) { return toDate(args, "STOD", 1121, stod); });
    add("DAY", [](Args args) {
        // The second argument of Value::integer is the display width: 3 for day, month and
        // weekday, and 5 for the year.
        return ofDate(args, "DAY", 1114, [](std::int32_t day) { return Value::integer(civil(day).day, 3); });
    });
    add("MONTH", [](Args args) {
        return ofDate(args, "MONTH", 1113,
                      [](std::int32_t day) { return Value::integer(civil(day).month, 3); });
    });
    add("YEAR", [](Args args) {
        return ofDate(args, "YEAR", 1112,
                      [](std::int32_t day) { return Value::integer(civil(day).year, 5); });
    });
    add("DOW", [](Args args) {
        return ofDate(args, "DOW", 1115, [](std::int32_t day) { return Value::integer(dow(day), 3); });
    });
    add("CDOW", [](Args args) {
        // The weekday number from dow is reused to look up the day's name.
        return ofDate(args, "CDOW", 1117, [](std::int32_t day) { return Value::string(dayName(dow(day))); });
    });
    add("CMONTH", [](Args args) {
        return ofDate(args, "CMONTH", 1116,
                      [](std::int32_t day) { return Value::string(monthName(civil(day).month)); });
    });
}

}  // namespace kx::rt::detail
