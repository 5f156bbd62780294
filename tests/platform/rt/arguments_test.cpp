/*
 * Tests the Arguments reader used by registered runtime functions. Required readers raise an
 * argument error when a value has another type, and optional readers fall back quietly. giveBack
 * writes into the caller's values, and plain C++ results become runtime values. The RtTest fixture
 * gathers the raised errors in errors and hands back answer as the error block's result.
 */
#include "platform/rt/arguments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rt/block.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class ArgumentReader : public kxtest::RtTest {};

TEST_F(ArgumentReader, ARequiredArgumentOfAnotherTypeEndsTheFunctionWithTheErrorBlocksAnswer) {
    struct Case {
        const char* reader;
        std::function<void(Arguments&)> read;
        Value wrong;
    };
    // The block serves as the wrong value for the array reader.
    const Value block = makeBlock([](Args) { return Value(); }, "{|| NIL}");
    const std::vector<Case> cases = {
        {"text", [](Arguments& a) { a.text(0); }, num(1)},
        {"number", [](Arguments& a) { a.number(0); }, txt("1")},
        {"integer", [](Arguments& a) { a.integer(0); }, Value()},
        {"logical", [](Arguments& a) { a.logical(0); }, num(0)},
        {"date", [](Arguments& a) { a.date(0); }, txt("20110615")},
        {"array", [](Arguments& a) { a.array(0); }, block},
        {"block", [](Arguments& a) { a.block(0); }, Value::newArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        errors.clear();
        answer = txt("substitute");
        bool ranOn = false;
        // The number given to define becomes the error's subCode, and the function's name becomes
        // its operation.
        define("READSOME", 1234, [&](Arguments& a) {
            c.read(a);
            ranOn = true;
            return txt("ran");
        });
        // The failed read stops the function before ranOn is set, and the call answers with the
        // error block's value.
        EXPECT_EQ(callFunction("READSOME", {c.wrong}).text(), "substitute");
        EXPECT_FALSE(ranOn);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].genCode, int(GenCode::Argument));
        EXPECT_EQ(errors[0].subCode, 1234);
        EXPECT_EQ(errors[0].operation, "READSOME");
        ASSERT_EQ(errors[0].args.array().size(), 1u);
    }
}

TEST_F(ArgumentReader, OptionalArgumentsGiveTheirFallbackWhenMissingOrOfAnotherType) {
    define("OPTIONS", [](Arguments& a) {
        std::string seen = std::string(a.text(0, "-")) + "|" + std::to_string(a.integer(1, 7)) + "|" +
                           (a.logical(2, true) ? "T" : "F") + "|" + a.optionalText(3).value_or("none") + "|" +
                           (a.optionalDate(4) ? std::to_string(*a.optionalDate(4)) : "none");
        return seen;
    });
    EXPECT_EQ(callFunction("OPTIONS", {}).text(), "-|7|T|none|none");
    // Values of the wrong type give the fallback without any conversion, so the text 2 does not
    // become an integer and no error is raised.
    EXPECT_EQ(callFunction("OPTIONS", {num(1), txt("2"), num(0), num(4), txt("5")}).text(),
              "-|7|T|none|none");
    EXPECT_EQ(
        callFunction("OPTIONS", {txt("a"), num(3), Value::logical(false), txt("d"), Value::date(99)}).text(),
        "a|3|F|d|99");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ArgumentReader, OutParametersReachTheCallersValuesAndResultsBecomeValues) {
    // giveBack writes into the caller's vector at the given index. With too few values it writes
    // nothing.
    define("GIVEBACK", [](Arguments& a) { a.giveBack(1, txt("written")); });
    std::vector<Value> byReference = {num(1), txt("before")};
    EXPECT_TRUE(callFunction("GIVEBACK", byReference).isNil());
    EXPECT_EQ(byReference[1].text(), "written");
    std::vector<Value> tooFew = {num(1)};
    callFunction("GIVEBACK", tooFew);  // nothing to write into

    // A bool answers as a logical, a size_t as an integer and an empty optional as NIL.
    define("ANSWERLOGICAL", [](Arguments&) { return true; });
    define("ANSWERCOUNT", [](Arguments&) { return std::size_t{3}; });
    define("ANSWERNOTHING", [](Arguments&) { return std::optional<std::string>(); });
    define("ANSWERTEXT", [](Arguments&) { return std::optional<std::string>("x"); });
    EXPECT_TRUE(callFunction("ANSWERLOGICAL", {}).asLogical());
    EXPECT_EQ(callFunction("ANSWERCOUNT", {}).asInteger(), 3);
    EXPECT_TRUE(callFunction("ANSWERNOTHING", {}).isNil());
    EXPECT_EQ(callFunction("ANSWERTEXT", {}).text(), "x");
}
