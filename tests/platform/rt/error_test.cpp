/*
 * Tests how runtime errors reach the active error block. The block's answer stands in for the
 * failed call, breakOut leaves protect() with a value, and errors can travel as ERROR objects.
 * Scoped blocks nest, and with no block at all the error is thrown as UnhandledError.
 */
#include <gtest/gtest.h>

#include "platform/rt/array.h"
#include "platform/rt/error.h"
#include "platform/rt/functions.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Errors : public kxtest::RtTest {};

TEST_F(Errors, TheBlocksAnswerIsTheFailedFunctionsResult) {
    answer = txt("substitute");
    // SUBSTR given numbers raises an argument error in the BASE subsystem, carrying both arguments
    // in args.
    Value result = callFunction("SUBSTR", {num(1), num(2)});
    EXPECT_EQ(result.text(), "substitute");
    ASSERT_EQ(errors.size(), 1u);
    const Error& e = errors[0];
    EXPECT_EQ(e.genCode, static_cast<int>(GenCode::Argument));
    EXPECT_EQ(e.subCode, 1110);
    EXPECT_EQ(e.severity, kError);
    EXPECT_EQ(e.subSystem, "BASE");
    EXPECT_EQ(e.operation, "SUBSTR");
    EXPECT_EQ(e.osCode, 0);
    ASSERT_TRUE(e.args.isArray());
    EXPECT_EQ(e.args.array().size(), 2u);
    EXPECT_TRUE(e.canSubstitute);
}

TEST_F(Errors, EveryFunctionSurvivesArgumentsOfEveryKind) {
    std::vector<std::string> names;
    // Every registered function is called with each of the 36 pairs of value kinds, and with no
    // arguments, and it must not throw. Bad arguments have to go through the error block instead.
    forEachRuntimeFunction([&](std::string_view name, Function) { names.emplace_back(name); });
    Value kinds[] = {Value(),  Value::logical(true), num(-3), Value::emptyDate(),
                     txt("x"), Value::newArray(2)};
    for (const std::string& name : names) {
        for (const Value& a : kinds) {
            for (const Value& b : kinds) {
                EXPECT_NO_THROW(callFunction(name, {a, b, a})) << name;
                EXPECT_NO_THROW(callFunction(name, {})) << name;
            }
        }
    }
}

TEST_F(Errors, UndefinedFunction) {
    callFunction("NOSUCHFUNCTION", {});
    ASSERT_EQ(errors.size(), 1u);
    // Calling an unknown name raises genCode 12 instead of throwing.
    EXPECT_EQ(errors[0].genCode, 12);
    EXPECT_EQ(errors[0].description, "Undefined function");
}

TEST(ErrorBlockless, RaiseWithoutABlockThrows) {
    ScopedErrorBlock none(nullptr);
    // With the block removed, an error that elsewhere goes to a block is thrown instead.
    EXPECT_THROW(callFunction("UPPER", {Value()}), UnhandledError);
}

TEST_F(Errors, BreakLeavesTheProtectedBlockWithItsValue) {
    ScopedErrorBlock breaking([](Error& e) -> Value { breakOut(txt(e.operation)); });
    bool after = false;
    // breakOut unwinds out of the protected lambda, so after stays false and protect returns the
    // break's value. A lambda that finishes normally gives no value.
    auto left = protect([&] {
        callFunction("UPPER", {num(1)});
        after = true;
    });
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->text(), "UPPER");
    EXPECT_FALSE(after);
    EXPECT_FALSE(protect([] {}).has_value());
}

TEST_F(Errors, AnErrorTravelsAsAnObject) {
    ScopedErrorBlock breaking([](Error& e) -> Value { breakOut(errorValue(e)); });
    auto left = protect([] { callFunction("SUBSTR", {num(1)}); });
    ASSERT_TRUE(left && left->isObject());
    EXPECT_EQ(left->object().className(), "ERROR");
    // The object answers messages named after the Error fields, and SUBSTR(1) carries its single
    // argument.
    EXPECT_EQ(send(*left, "SubCode").asInteger(), 1110);
    EXPECT_EQ(send(*left, "Description").text(), "Argument error");
    EXPECT_EQ(send(*left, "Args").array().size(), 1u);
    EXPECT_TRUE(send(*left, "CanSubstitute").asLogical());
}

TEST_F(Errors, ScopedBlocksNest) {
    {
        // While inner lives it answers the errors. Once it is gone, the fixture's block answers
        // again with answer.
        ScopedErrorBlock inner([](Error&) { return num(7); });
        EXPECT_EQ(callFunction("UPPER", {num(1)}).asInteger(), 7);
    }
    answer = num(9);
    EXPECT_EQ(callFunction("UPPER", {num(1)}).asInteger(), 9);
}

TEST(ProgramEnd, UnwindsWithTheExitCode) {
    try {
        // exitProgram unwinds by throwing ProgramExit with the code, so FAIL is never reached.
        exitProgram(3);
        FAIL();
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.code, 3);
    }
}

TEST(ErrorTexts, StandardDescriptions) {
    EXPECT_EQ(describe(GenCode::NoMethod), "No exported method");
    EXPECT_EQ(describe(GenCode::NoVarMethod), "No exported variable");
    EXPECT_EQ(describe(GenCode::Open), "Open error");
    EXPECT_EQ(describe(GenCode::AppendLock), "Append lock failed");
}
