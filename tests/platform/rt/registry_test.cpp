/*
 * Tests the function registry: names are found in any case, registering a name again replaces the
 * function in place, and accessor helpers either read a stored value or store one and then return
 * it.
 */
#include <gtest/gtest.h>

#include "platform/rt/accessor.h"
#include "platform/rt/registry.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Registry : public kxtest::RtTest {};

TEST_F(Registry, NamesMatchWithoutRegardToCase) {
    registerFunction("MyDouble", [](Args args) { return num(args[0].asInteger() * 2); });
    ASSERT_NE(findFunction("mydouble"), nullptr);
    EXPECT_EQ(callFunction("MYDOUBLE", {num(4)}).asInteger(), 8);
    EXPECT_EQ(callFunction("upper", {txt("abc")}).text(), "ABC");
    EXPECT_EQ(findFunction("NOTREGISTERED"), nullptr);
}

// Registering the name again in another case overwrites the same entry. A pointer taken before
// therefore still points to it and now calls the new function.
TEST_F(Registry, ReRegisteringKeepsPointersValid) {
    registerFunction("SWAPPED", [](Args) { return num(1); });
    const Function* before = findFunction("SWAPPED");
    registerFunction("swapped", [](Args) { return num(2); });
    EXPECT_EQ(findFunction("SWAPPED"), before);
    EXPECT_EQ((*before)({}).asInteger(), 2);
}

// With no argument, access returns the stored value. With a value, it stores that value and
// returns it. A NIL argument leaves the store unchanged. Setting<int> follows the same rule,
// starting at 0, with std::nullopt in the role of NIL.
TEST_F(Registry, AccessorReturnsOrStoresThenReturns) {
    static Value path;
    registerFunction("CPATHTEST", [](Args args) { return access(path, args); });
    EXPECT_TRUE(callFunction("CPATHTEST", {}).isNil());
    EXPECT_EQ(callFunction("CPATHTEST", {txt("C:\\KX\\")}).text(), "C:\\KX\\");
    EXPECT_EQ(callFunction("CPATHTEST", {Value()}).text(), "C:\\KX\\");

    Setting<int> code;
    EXPECT_EQ(code(), 0);
    EXPECT_EQ(code(5), 5);
    EXPECT_EQ(code(std::nullopt), 5);
}
