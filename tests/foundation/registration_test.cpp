#include "foundation/registration.h"

#include "foundation_fixture.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"

using kx::rt::callFunction;
using kx::rt::Value;

class Registration : public kxtest::FoundationTest {
  protected:
    Registration() { kx::foundation::registerFunctions(); }
};

TEST_F(Registration, StoredExpressionsReachTheFunctionsAndAccessorsByName) {
    EXPECT_EQ(callFunction("CVALTOCHAR", {Value::logical(true)}).text(), ".t.");
    EXPECT_TRUE(callFunction("NERRORCODE", {}).isNil());
    EXPECT_EQ(callFunction("NERRORCODE", {Value::integer(3)}).asInteger(), 3);
    EXPECT_EQ(callFunction("CPATHSTART", {Value::string("\\kx\\")}).text(), "\\kx\\");
    EXPECT_EQ(callFunction("cpathstart", {Value()}).text(), "\\kx\\");
    EXPECT_TRUE(callFunction("DSETDATE", {}).isNil());
    EXPECT_TRUE(callFunction("LCONTROLKX", {}).asLogical());
    Value record = callFunction("STRUCBEGIN", {});
    callFunction("STRUCMEMBER", {Value::string("nId"), Value::string("N")});
    callFunction("STRUCEND", {});
    EXPECT_EQ(kx::rt::send(record, "NID").asInteger(), 0);
}
