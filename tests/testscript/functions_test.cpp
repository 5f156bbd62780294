/*
 * Calls the recorder's geometry and text functions by name through the runtime registry and checks
 * their answers at the edges. Rectangles are arrays in top, left, bottom, right order. Each call
 * registers the functions first, so no test needs its own setup.
 */
#include <gtest/gtest.h>

#include "platform/rt/array.h"
#include "platform/rt/registry.h"
#include "testscript/registration.h"
#include "testscript/window_functions.h"

namespace {

using kx::rt::Value;
using namespace kx::testscript;

Value rect(int top, int left, int bottom, int right) {
    Value list = Value::newArray();
    for (int n : {top, left, bottom, right})
        list.array().push(Value::integer(n));
    return list;
}

Value call(const char* name, std::vector<Value> args) {
    registerFunctions();
    return kx::rt::callFunction(name, args);
}

TEST(RecorderFunctions, RectanglesPointsAndTexts) {
    Value box = rect(10, 20, 30, 40);
    struct Case {
        int row, col;
        bool in;
    } points[] = {{10, 20, true}, {29, 39, true}, {30, 20, false}, {10, 40, false}, {9, 25, false}};
    // Top and left edges are inside, bottom and right outside: with top 10, left 20, bottom 30,
    // right 40, row 29 column 39 is in, but row 30 or column 40 is out.
    for (const Case& c : points)
        EXPECT_EQ(call("PTINRECT", {Value::integer(c.row), Value::integer(c.col), box}).asLogical(), c.in)
            << c.row << "," << c.col;
    EXPECT_TRUE(call("INTERSECTRECT", {box, rect(29, 39, 50, 50)}).asLogical());
    EXPECT_FALSE(call("INTERSECTRECT", {box, rect(30, 20, 50, 50)}).asLogical()) << "touching edges";
    // CHARIN keeps each character of the set that the text contains, once: the text has two commas
    // and the answer has one.
    EXPECT_EQ(call("CHARIN", {Value::string("999,999.99"), Value::string(",.:")}).string(), ",.");
    EXPECT_EQ(call("CHARIN", {Value::string(""), Value::string(",.:")}).string(), "");
    EXPECT_EQ(call("CHARIN", {Value::integer(1), Value::string(",.:")}).string(), "");
    EXPECT_EQ(call("STRTRIM", {Value::integer(42)}).string(), "42");
    EXPECT_EQ(call("STRTRIM", {Value::decimal(1.25, 2, 10)}).string(), "1.25");
}

}  // namespace
