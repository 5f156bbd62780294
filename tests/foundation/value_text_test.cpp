/*
 * Checks the text CVALTOCHAR gives for each kind of runtime value, with the date format set by
 * each test.
 */
#include "foundation/value_text.h"

#include "foundation/record_object.h"
#include "foundation_fixture.h"
#include "platform/rt/block.h"
#include "platform/rt/dates.h"

using kx::foundation::CVALTOCHAR;
using kx::rt::Value;

class ValueText : public kxtest::FoundationTest {};

TEST_F(ValueText, EveryKindOfValue) {
    // With a two-digit year, 5 March 2011 prints as 05-03-11, and an empty date keeps only the
    // separators.
    kx::rt::set(kx::rt::SetOption::DateFormat, Value::string("dd-mm-yy"));
    struct Case {
        Value value;
        std::string text;
    };
    // A width given with an integer adds no padding, since -42 with 6 prints "-42"; decimals keep
    // their places; blocks, arrays and objects print fixed placeholders, and nil prints an empty
    // string.
    const Case cases[] = {
        {Value::string("  texto  "), "  texto  "},
        {Value::memo("memo\r\n"), "memo\r\n"},
        {Value::date(kx::rt::dayNumber(2011, 3, 5)), "05-03-11"},
        {Value::emptyDate(), "  -  -  "},
        {Value::logical(true), ".t."},
        {Value::logical(false), ".f."},
        {Value::integer(5), "5"},
        {Value::integer(-42, 6), "-42"},
        {Value::decimal(3.5, 2), "3.50"},
        {kx::rt::makeBlock([](kx::rt::Args) { return Value(); }), "{|| ... }"},
        {Value::newArray(), "{ ... }"},
        {Value::arrayOf({Value::integer(1)}), "{ ... }"},
        {kx::foundation::TExStruct(), "Object"},
        {Value(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVALTOCHAR(c.value), c.text) << c.text;
}

TEST_F(ValueText, DatesFollowTheFormatInForce) {
    // A four-digit format makes 31 December 2011 print as 31-12-2011.
    kx::rt::set(kx::rt::SetOption::DateFormat, Value::string("dd-mm-yyyy"));
    EXPECT_EQ(CVALTOCHAR(Value::date(kx::rt::dayNumber(2011, 12, 31))), "31-12-2011");
}
