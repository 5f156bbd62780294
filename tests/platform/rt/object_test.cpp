/*
 * Tests message sending to run-time objects built from Class definitions. A derived class made
 * with a pointer to its parent finds the parent's data and methods. Names of messages and classes
 * match in any case. A data member is read by its name and written by the same name with a leading
 * '_'. Messages nobody understands either raise errors that the fixture records or go to a handler
 * the class sets.
 */
#include <gtest/gtest.h>

#include "platform/rt/object.h"
#include "rt_fixture.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Objects : public kxtest::RtTest {
  protected:
    // The base class holds a counter starting at 0 and a Bump method. The derived class adds a
    // text member and inherits both through its parent pointer.
    Objects() : base("TBase"), derived("TDerived", &base) {
        base.addData("nCount", num(0));
        // Bump works only through messages on self, so it also updates the counter of a derived
        // instance: two bumps from 0 read back as 2.
        base.addMethod("Bump", [](Value& self, Args) {
            Value n = send(self, "nCount");
            return send(self, "_nCount", {num(n.asInteger() + 1)});
        });
        derived.addData("cName", txt("none"));
    }
    Class base;
    Class derived;
};

TEST_F(Objects, DataAndMethodsThroughTheParent) {
    Value obj = derived.instantiate();
    EXPECT_EQ(obj.object().className(), "TDERIVED");
    EXPECT_EQ(send(obj, "cname").text(), "none");
    send(obj, "BUMP");
    send(obj, "bump");
    EXPECT_EQ(send(obj, "NCOUNT").asInteger(), 2);
    send(obj, "_CNAME", {txt("x")});
    EXPECT_EQ(send(obj, "CNAME").text(), "x");
    EXPECT_TRUE(derived.inheritsFrom("tbase"));
    EXPECT_TRUE(errors.empty());
}

// A read of an unknown name, a write to one and a send to a non-object each raise one error. For
// the first two, the operation is the class and message joined by ':', and the setter's operation
// drops its '_'.
TEST_F(Objects, UnknownMessagesRaise1004And1005) {
    Value obj = base.instantiate();
    send(obj, "NOPE");
    send(obj, "_NOPE", {num(1)});
    Value notAnObject = num(1);
    send(notAnObject, "ANY");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].subCode, 1004);
    EXPECT_EQ(errors[0].genCode, 13);
    EXPECT_EQ(errors[0].description, "No exported method");
    EXPECT_EQ(errors[0].operation, "TBASE:NOPE");
    EXPECT_EQ(errors[1].subCode, 1005);
    EXPECT_EQ(errors[1].genCode, 16);
    EXPECT_EQ(errors[1].description, "No exported variable");
    EXPECT_EQ(errors[1].operation, "TBASE:NOPE");
    EXPECT_EQ(errors[2].subCode, 1004);
}

// The handler receives the whole message, '_' included, and send returns whatever the handler
// returns. Neither message raises an error.
TEST_F(Objects, UnknownMessagesGoToTheClassHandler) {
    Class open("TOpen");
    std::string seen;
    open.setUnknownMessage([&](Value&, std::string_view message, Args args) {
        seen = std::string(message);
        return args.empty() ? txt("read") : args[0];
    });
    Value obj = open.instantiate();
    EXPECT_EQ(send(obj, "ANYTHING").text(), "read");
    EXPECT_EQ(send(obj, "_ANYTHING", {num(5)}).asInteger(), 5);
    EXPECT_EQ(seen, "_ANYTHING");
    EXPECT_TRUE(errors.empty());
}
