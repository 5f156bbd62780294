/*
 * Tests the run time's operators on values: text equality under SET EXACT, ordering within each
 * kind of value, errors on mixed kinds, decimal counts carried through arithmetic, date and text
 * arithmetic, and division by zero. The fixture's error block records each error and answers with
 * answer, so a test sets answer to choose what a failing operator returns.
 */
#include <gtest/gtest.h>

#include "platform/rt/array.h"
#include "platform/rt/numbers.h"
#include "platform/rt/operators.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::dec;
using kxtest::num;
using kxtest::txt;

class Operators : public kxtest::RtTest {};

// With EXACT off, '=' holds when the right text is a prefix of the left, so anything equals ''.
// With EXACT on, trailing blanks are ignored but the rest must match. exactlyEqual needs identical
// texts whatever the setting.
TEST_F(Operators, StringEqualityUnderSetExact) {
    struct Case {
        const char* a;
        const char* b;
        bool equalOff, equalOn, exactly;
    } cases[] = {
        {"abc", "ab", true, false, false},   // right operand a prefix
        {"ab", "abc", false, false, false},  // left a prefix: no
        {"abc", "", true, false, false},     // anything equals ""
        {"", "", true, true, true},
        {"ab  ", "ab", true, true, false},  // trailing blanks do not count under EXACT
        {"ab", "ab  ", false, true, false},
        {"abc", "abc", true, true, true},
        {"Abc", "abc", false, false, false},
    };
    // EXACT is set back to off at the top of each case because the previous case left it on.
    for (const Case& c : cases) {
        set(SetOption::Exact, Value::logical(false));
        EXPECT_EQ(equal(txt(c.a), txt(c.b)).asLogical(), c.equalOff) << c.a << "=" << c.b;
        EXPECT_EQ(notEqual(txt(c.a), txt(c.b)).asLogical(), !c.equalOff);
        EXPECT_EQ(exactlyEqual(txt(c.a), txt(c.b)).asLogical(), c.exactly);
        set(SetOption::Exact, Value::logical(true));
        EXPECT_EQ(equal(txt(c.a), txt(c.b)).asLogical(), c.equalOn) << c.a << "=" << c.b << " exact";
    }
    EXPECT_TRUE(errors.empty());
}

// Texts compare only as far as the shorter one, so 'abc' is not less than 'ab' and is greater than
// or equal to it. Letters follow the collation table. The other kinds compare by number, by day
// number, and with false before true.
TEST_F(Operators, OrderOfEachKind) {
    EXPECT_TRUE(less(txt("ab"), txt("b")).asLogical());
    EXPECT_FALSE(less(txt("abc"), txt("ab")).asLogical());  // equal as far as "ab" goes
    EXPECT_TRUE(greaterEqual(txt("abc"), txt("ab")).asLogical());
    EXPECT_TRUE(less(txt("N"), Value::string("\xD1")).asLogical());  // N before Ñ
    EXPECT_TRUE(less(num(2), dec(2.5, 1)).asLogical());
    EXPECT_TRUE(greater(Value::date(10), Value::date(9)).asLogical());
    EXPECT_TRUE(less(Value::logical(false), Value::logical(true)).asLogical());
    EXPECT_TRUE(errors.empty());
}

// With answer true, the mixed comparison returns true from the error block, and the error keeps
// both operands in args. '=' between NIL and a number gives false with no second error.
TEST_F(Operators, MixedKindsRaiseTheOperatorsArgumentError) {
    answer = Value::logical(true);
    EXPECT_TRUE(less(txt("a"), num(1)).asLogical());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, 1);
    EXPECT_EQ(errors[0].subCode, 1073);
    EXPECT_EQ(errors[0].operation, "<");
    EXPECT_EQ(errors[0].description, "Argument error");
    EXPECT_EQ(errors[0].args.array().size(), 2u);
    // Nothing compares with "=" quietly.
    EXPECT_FALSE(equal(Value(), num(1)).asLogical());
    EXPECT_TRUE(equal(Value(), Value()).asLogical());
    EXPECT_EQ(errors.size(), 1u);
}

// Results keep decimals. A sum takes the larger count: the field's 6, or 2 from 1 plus 0.25. A
// product adds the counts, so 1.5 times 1.5 gives 2.25. Division uses SET DECIMALS, 2 by default
// and 4 after the set. The remainder keeps the dividend's sign, so -5 modulo 3 is -2. An integer
// sum past INT64_MAX becomes a double above 9e18.
TEST_F(Operators, ArithmeticCarriesDecimals) {
    Value field = dec(12.5, 6, 9);
    EXPECT_EQ(str(field), "       12.500000");
    Value sum = plus(field, field);
    EXPECT_EQ(numberText(sum), "25.000000");
    EXPECT_EQ(numberText(plus(num(1), dec(0.25, 2))), "1.25");
    EXPECT_EQ(numberText(times(dec(1.5, 1), dec(1.5, 1))), "2.25");
    EXPECT_EQ(numberText(divide(num(10), num(4))), "2.50");
    set(SetOption::Decimals, num(4));
    EXPECT_EQ(numberText(divide(num(1), num(3))), "0.3333");
    EXPECT_EQ(numberText(minus(num(7), num(9))), "-2");
    EXPECT_EQ(numberText(modulo(num(-5), num(3))), "-2");
    EXPECT_TRUE(plus(num(INT64_MAX), num(1)).asDouble() > 9e18);
}

// A date plus a number, in either order, moves the day number, and two dates subtract to a day
// count. '-' on texts moves the left text's trailing blanks to the end of the result, so 'ab  ' -
// 'cd' gives 'abcd  '. An empty text is not contained in anything.
TEST_F(Operators, DatesAndTexts) {
    EXPECT_EQ(plus(Value::date(100), num(5)).dayNumber(), 105);
    EXPECT_EQ(plus(num(5), Value::date(100)).dayNumber(), 105);
    EXPECT_EQ(minus(Value::date(100), Value::date(90)).asInteger(), 10);
    EXPECT_EQ(minus(Value::date(100), num(1)).dayNumber(), 99);
    EXPECT_EQ(plus(txt("ab "), txt("cd")).text(), "ab cd");
    EXPECT_EQ(minus(txt("ab  "), txt("cd")).text(), "abcd  ");
    EXPECT_TRUE(contains(txt("bc"), txt("abcd")).asLogical());
    EXPECT_FALSE(contains(txt(""), txt("abcd")).asLogical());
    EXPECT_TRUE(errors.empty());
}

// Moving the only copy of a heap text into plus lets the sum reuse its buffer, so the data pointer
// is unchanged after the append.
TEST_F(Operators, PlusReusesAUniqueTextBuffer) {
    Value name = txt("a name long enough for the heap");
    const char* before = name.text().data();
    Value key = plus(std::move(name), txt("20110315"));
    EXPECT_EQ(key.text(), "a name long enough for the heap20110315");
    EXPECT_EQ(key.text().data(), before);
}

// answer is 0, so after the error is recorded, the error block's reply becomes the quotient.
TEST_F(Operators, DivisionByZeroIsResumable) {
    answer = num(0);
    Value result = divide(num(10), num(0));
    EXPECT_EQ(result.asInteger(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, 5);
    EXPECT_EQ(errors[0].subCode, 1340);
    EXPECT_EQ(errors[0].description, "Zero divisor");
    EXPECT_EQ(errors[0].operation, "/");
}
