/*
 * Tests run-time variables: publics, privates that callee frames see and that vanish when their
 * frame ends, names matched in any case, the error for a missing variable, and the call stack with
 * its parameters and locals. Each CallFrame pushes a frame for its scope. The fixture's destructor
 * releases every variable so that tests do not see each other's names.
 */
#include <gtest/gtest.h>

#include "platform/rt/frames.h"
#include "platform/rt/variables.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Variables : public kxtest::RtTest {
  protected:
    ~Variables() override { releaseAllVariables(); }
};

namespace {
// Reads the name from inside a new frame, as a called routine would.
Value readInCallee(std::string_view name) {
    CallFrame frame("CALLEE");
    return variable(name);
}
}  // namespace

// A private in a frame hides from callees both the public and any outer private of the same name.
// Leaving its frame brings the previous value back.
TEST_F(Variables, PrivateIsSeenByCalleesAndReleasedOnReturn) {
    declarePublic("AEMPRESA", txt("public"));
    {
        CallFrame frame("CALLER");
        declarePrivate("aEmpresa", txt("private"));
        EXPECT_EQ(readInCallee("AEMPRESA").text(), "private");
        {
            CallFrame inner("INNER");
            declarePrivate("AEMPRESA", txt("inner"));
            EXPECT_EQ(readInCallee("aempresa").text(), "inner");
        }
        EXPECT_EQ(variable("AEMPRESA").text(), "private");
    }
    EXPECT_EQ(variable("AEMPRESA").text(), "public");
    EXPECT_TRUE(errors.empty());
}

// A missing variable raises an error, and the error's answer is the value read. Assigning an
// undeclared name inside a frame creates it only for that frame. A public declared with no value
// reads as false.
TEST_F(Variables, MissingVariableAndAssignment) {
    answer = txt("answer");
    EXPECT_EQ(variable("NOWHERE").text(), "answer");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, 14);
    {
        CallFrame frame("F");
        assignVariable("NEWONE", num(1));
        EXPECT_EQ(variable("NEWONE").asInteger(), 1);
    }
    EXPECT_EQ(findVariable("NEWONE"), nullptr);
    declarePublic("GETLIST");
    EXPECT_FALSE(variable("GETLIST").asLogical());
}

// param and local chain on the frame, and the flag true marks the password as secret. local holds
// count itself rather than its value at that moment, so the later change to 2 shows. The stack
// lists the innermost frame first, and callStack(1) yields one of the two frames.
TEST_F(Variables, CallStackShowsParametersLocalsAndSecrets) {
    CallFrame outer("MAIN", 10);
    Value password = txt("s3cret");
    Value count = num(1);
    CallFrame inner("LOGIN", 20);
    inner.param(txt("user")).param(password, true).local(count);
    count = num(2);
    auto stack = callStack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0]->routine(), "LOGIN");
    EXPECT_EQ(stack[1]->routine(), "MAIN");
    EXPECT_EQ(stack[0]->params()[1].secret, true);
    EXPECT_EQ(stack[0]->locals()[0].value().asInteger(), 2);
    EXPECT_EQ(callStack(1).size(), 1u);
}
