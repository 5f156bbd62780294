/*
 * Tests runtime arrays: one-based, checked element access, the registered array functions that
 * change arrays in place, and how numbers carrying a field width and decimals print.
 */
#include <gtest/gtest.h>

#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/numbers.h"
#include "platform/rt/operators.h"
#include "platform/rt/registry.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Arrays : public kxtest::RtTest {};

TEST_F(Arrays, ElementAccessIsCheckedAndOneBased) {
    Value a = Value::arrayOf({txt("a"), txt("b")});
    EXPECT_EQ(element(a, num(2)).text(), "b");
    setElement(a, num(1), txt("z"));
    EXPECT_EQ(a.array().at(1).text(), "z");
    answer = txt("bound");
    // Index 3 is past the end and index 0 is before the start. Both, like indexing a non-array,
    // raise a bound error whose result is answer.
    EXPECT_EQ(element(a, num(3)).text(), "bound");
    EXPECT_EQ(element(a, num(0)).text(), "bound");
    EXPECT_EQ(element(txt("x"), num(1)).text(), "bound");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].genCode, 2);
    EXPECT_EQ(errors[0].description, "Bound error");
}

TEST_F(Arrays, RegisteredArrayFunctions) {
    Value a = callFunction("ARRAY", {num(2)});
    // ARRAY(2) makes two NIL elements, so adding one gives three.
    callFunction("AADD", {a, txt("abc")});
    EXPECT_EQ(a.array().size(), 3u);
    EXPECT_EQ(callFunction("ATAIL", {a}).text(), "abc");
    EXPECT_EQ(callFunction("ASCAN", {a, txt("ab")}).asInteger(), 3);  // "=" under SET EXACT off
    Value isText = makeBlock([](Args args) { return Value::logical(args[0].isString()); });
    EXPECT_EQ(callFunction("ASCAN", {a, isText}).asInteger(), 3);
    // ADEL shifts the later elements left and leaves NIL at the end, and AINS then shifts them
    // right again.
    callFunction("ADEL", {a, num(1)});
    EXPECT_TRUE(a.array().at(3).isNil());
    EXPECT_EQ(a.array().at(2).text(), "abc");
    callFunction("AINS", {a, num(1)});
    EXPECT_EQ(a.array().at(3).text(), "abc");
    Value nested = Value::arrayOf({Value::arrayOf({num(1)})});
    // ACLONE copies nested arrays too, so changing the clone leaves the original untouched.
    Value clone = callFunction("ACLONE", {nested});
    clone.array().at(1).array().at(1) = num(2);
    EXPECT_EQ(nested.array().at(1).array().at(1).asInteger(), 1);
    callFunction("AFILL", {a, num(0)});
    EXPECT_EQ(a.array().at(1).asInteger(), 0);
    callFunction("ASIZE", {a, num(1)});
    EXPECT_EQ(a.array().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Arrays, FieldNumbersPrintAsTheFieldShowsThem) {
    EXPECT_EQ(numberText(fieldNumber(12.5, 16, 6)), "12.500000");
    // The field width pads str's text to 16 characters, while numberText keeps only the six
    // decimals. A sum of two field numbers keeps the decimals as well.
    EXPECT_EQ(str(fieldNumber(12.5, 16, 6)), "       12.500000");
    EXPECT_EQ(numberText(plus(fieldNumber(12.5, 16, 6), fieldNumber(1, 16, 6))), "13.500000");
    EXPECT_EQ(str(fieldNumber(42, 5, 0)), "   42");
    EXPECT_TRUE(fieldNumber(42, 5, 0).isInteger());
    // The infinite value cannot fit, so the width of 6 is filled with stars.
    EXPECT_EQ(str(Value::decimal(1e308 * 10, 2), 6), "******");
}
