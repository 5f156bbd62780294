/*
 * Tests the run-time Value: its type letter and emptiness for every kind, which copies share
 * storage, appending to inline and heap texts, the width and decimals that numbers carry, blocks
 * that keep captured arrays alive, and the memory counters that follow heap values.
 */
#include <gtest/gtest.h>

#include "platform/rt/array.h"
#include "platform/rt/block.h"
#include "platform/rt/object.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

// Empty means NIL, false, zero, an empty date, text made only of blanks, tabs, CR and LF, an empty
// memo, or an array with no elements. A block and an object are not empty.
TEST(Value, TypeLettersAndEmptiness) {
    Class cls("TTHING");
    struct Case {
        Value value;
        char letter;
        bool empty;
    } cases[] = {
        {Value(), 'U', true},
        {Value::logical(false), 'L', true},
        {Value::logical(true), 'L', false},
        {num(0), 'N', true},
        {Value::decimal(0.5, 1), 'N', false},
        {Value::emptyDate(), 'D', true},
        {Value::date(2455636), 'D', false},
        {txt(" \t\r\n"), 'C', true},
        {txt("  x"), 'C', false},
        {Value::memo(""), 'M', true},
        {Value::newArray(), 'A', true},
        {Value::newArray(1), 'A', false},
        {makeBlock([](Args) { return Value(); }), 'B', false},
        {cls.instantiate(), 'O', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.typeLetter(), c.letter);
        EXPECT_EQ(c.value.isEmpty(), c.empty) << c.letter;
    }
}

// Copies of a Value share the same array, and indexes start at 1, so a write to element 1 through
// b is seen through a. A text copied out of an array is separate: changing it through mutableText
// leaves the array's element as it was.
TEST(Value, CopiesShareArraysButNotTexts) {
    Value a = Value::arrayOf({num(1), txt("a rather long text that lives on the heap")});
    Value b = a;
    b.array().at(1) = num(2);
    EXPECT_EQ(a.array().at(1).asInteger(), 2);

    Value text = a.array().at(2);
    text.mutableText()[0] = 'A';
    EXPECT_EQ(a.array().at(2).text()[0], 'a');
    EXPECT_EQ(text.text()[0], 'A');
}

// The text grows from the short inline case to a long one. A copy taken before the last append
// keeps the older text.
TEST(Value, AppendGrowsInlineAndHeapTexts) {
    Value text = txt("abc");
    text.append("defgh");
    EXPECT_EQ(text.text(), "abcdefgh");
    text.append("ijklmnopqrstuvwxyz");
    EXPECT_EQ(text.text(), "abcdefghijklmnopqrstuvwxyz");
    Value shared = text;
    text.append("!");
    EXPECT_EQ(shared.text(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(text.text(), "abcdefghijklmnopqrstuvwxyz!");
}

// Appending a value's own text doubles it for both short and long texts, even though the source
// lies inside the buffer being grown.
TEST(Value, AppendsItsOwnText) {
    Value inlineText = txt("abcdef");
    inlineText.append(inlineText.text());
    EXPECT_EQ(inlineText.text(), "abcdefabcdef");
    Value heapText = txt("0123456789012345678901234567890123456789");
    heapText.append(heapText.text());
    EXPECT_EQ(heapText.text(),
              "01234567890123456789012345678901234567890123456789012345678901234567890123456789");
}

// asInteger truncates toward zero, so -7.9 gives -7.
TEST(Value, NumbersKeepWidthAndDecimals) {
    Value field = Value::decimal(12.5, 6, 9);
    EXPECT_EQ(field.width(), 9);
    EXPECT_EQ(field.decimals(), 6);
    EXPECT_FALSE(field.isInteger());
    EXPECT_EQ(Value::decimal(-7.9, 1).asInteger(), -7);
}

// The block captures a copy of counts that shares its array, so the count lives on after
// makeCounter returns: the first eval gives 1 and the second gives 2.
TEST(Value, BlockKeepsCapturedArrayAliveAfterItsMaker) {
    auto makeCounter = [] {
        Value counts = Value::arrayOf({num(0)});
        return makeBlock([counts](Args) {
            Value& n = counts.array().at(1);
            n = num(n.asInteger() + 1);
            return n;
        });
    };
    Value counter = makeCounter();
    eval(counter);
    EXPECT_EQ(eval(counter).asInteger(), 2);
}

// A 10000-byte blank text raises memoryInUse by at least 10000. Destroying it brings the figure
// back to its earlier value, while memoryPeak keeps the high mark.
TEST(Value, MemoryFiguresFollowHeapValues) {
    std::size_t before = memoryInUse();
    {
        Value big = Value::blankString(10000);
        EXPECT_GE(memoryInUse(), before + 10000);
    }
    EXPECT_EQ(memoryInUse(), before);
    EXPECT_GE(memoryPeak(), before + 10000);
}
