/*
 * Checks that registerFunctions makes foundation functions callable by name through callFunction,
 * as stored expressions reach them. Settings accessors answer with no argument and store with one,
 * names match regardless of case, and the record builder works when called by name. The second
 * test sends control handles to OCURSORHAND and checks that only the button's cursor changes.
 */
#include "foundation/registration.h"

#include "foundation/hand_cursor.h"
#include "foundation_fixture.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/rt/object.h"
#include "platform/rt/registry.h"

using kx::rt::callFunction;
using kx::rt::Value;

class Registration : public kxtest::FoundationTest {
  protected:
    // Registration runs in each fixture's constructor, before the test body makes any call.
    Registration() { kx::foundation::registerFunctions(); }
};

TEST_F(Registration, StoredExpressionsReachTheFunctionsAndAccessorsByName) {
    EXPECT_EQ(callFunction("CVALTOCHAR", {Value::logical(true)}).text(), ".t.");
    // NERRORCODE answers nil while unset; given 3 it stores it and answers 3.
    EXPECT_TRUE(callFunction("NERRORCODE", {}).isNil());
    EXPECT_EQ(callFunction("NERRORCODE", {Value::integer(3)}).asInteger(), 3);
    EXPECT_EQ(callFunction("CPATHSTART", {Value::string("\\kx\\")}).text(), "\\kx\\");
    // A lower-case name resolves, and a nil argument reads rather than stores, so the folder
    // stored the line before comes back.
    EXPECT_EQ(callFunction("cpathstart", {Value()}).text(), "\\kx\\");
    EXPECT_TRUE(callFunction("DSETDATE", {}).isNil());
    EXPECT_TRUE(callFunction("LCONTROLKX", {}).asLogical());
    Value record = callFunction("STRUCBEGIN", {});
    callFunction("STRUCMEMBER", {Value::string("nId"), Value::string("N")});
    callFunction("STRUCEND", {});
    EXPECT_EQ(kx::rt::send(record, "NID").asInteger(), 0);
}

// Controls cross by their handles, one or an array; only buttons take the hand.
TEST_F(Registration, TheHandCursorGoesByNameToTheButtonsAmongTheControls) {
    // The hand cursor is loaded first, so OHAND() is the value a button is expected to hold.
    kx::foundation::loadHandCursor();
    auto dialog = kx::kit::TDialog::NewInMemory(0, 0, 100, 100, "Prueba");
    auto button = std::make_shared<kx::kit::TButton>();
    button->New(1, 1, "A", dialog.get(), nullptr, 10, 10);
    auto label = std::make_shared<kx::kit::TSay>();
    label->New(20, 1, kx::kit::Text("B"), dialog.get());
    const Value hButton = Value::integer(button->hWnd);
    // The array mixes a button handle, a label handle and a string; the string is passed over and
    // the call still answers true.
    const Value both = Value::arrayOf({hButton, Value::integer(label->hWnd), Value::string("x")});
    struct Case {
        Value uCtrls;
        bool lOff;
        bool lHand;
    };
    // The cases run in order on the same button: the first sets the hand, the second with lOff
    // removes it, the third sets it again; the label never gets a cursor.
    for (const Case& c : {Case{both, false, true}, Case{hButton, true, false}, Case{hButton, false, true}}) {
        EXPECT_TRUE(callFunction("OCURSORHAND", {c.uCtrls, Value::logical(c.lOff)}).asLogical());
        EXPECT_EQ(button->oCursor, c.lHand ? kx::foundation::OHAND() : nullptr);
        EXPECT_EQ(label->oCursor, nullptr);
    }
}
