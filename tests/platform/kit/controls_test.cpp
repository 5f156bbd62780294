/*
 * Drives kit controls inside in-memory dialogs with headless scripts. TGet is checked for typing
 * through its picture and for writing back through SetGetBlock when the focus leaves it. Its valid
 * and when actions steer the focus, passwords are shown masked, and key filters can refuse keys.
 * Check boxes and radios write their bound values, while a disabled button ignores clicks. Other
 * tests cover mouse messages in control coordinates for subclasses, numbering of registered
 * messages, and lookup from handle to window. Each test builds the dialog and its controls,
 * installs a script, then calls Activate, whose modal loop uses up the steps; the bound rt::Value
 * variables are checked afterwards.
 */
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/button.h"
#include "platform/kit/controls/get.h"
#include "platform/kit/controls/say.h"
#include "platform/kit/dialog.h"
#include "platform/kit/focus.h"
#include "platform/kit/registered_messages.h"
#include "platform/rt/dates.h"
#include "platform/rt/set.h"
#include "platform/rt/text.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Gives a fresh 200 x 300 in-memory dialog on each call, so every case and test starts with no
// controls left over.
std::shared_ptr<TDialog> form() {
    return TDialog::NewInMemory(0, 0, 200, 300, "Ficha");
}

TEST(Get, TypesOverItsBufferByThePictureAndStoresOnLeaving) {
    struct Case {
        rt::Value initial;
        const char* picture;
        const char* typed;
        const char* buffer;
    };
    // The "@!" picture upper-cases each letter: "abñ" becomes "ABÑ  " in the five-wide value. With
    // no picture the buffer is as wide as the value, so "abcd" is cut to "abc". "999" drops the
    // letter, so "1a2" gives "12 ", only as wide as the picture. "99-99" skips its literal dash,
    // so "1234" gives "12-34".
    const Case cases[] = {
        {rt::Value::string("     "), "@!", "abñ", "ABÑ  "},
        {rt::Value::string("   "), "", "abcd", "abc"},  // the buffer is as wide as the value
        {rt::Value::string("     "), "999", "1a2", "12 "},
        {rt::Value::string("      "), "99-99", "1234", "12-34"},
    };
    for (const Case& c : cases) {
        rt::Value variable = c.initial;
        auto dialog = form();
        auto get = std::make_shared<TGet>();
        get->New(10, 10, SetGetBlock(variable), dialog.get(), 100, 20, c.picture);
        // A second get gives Tab somewhere to move. Leaving the first get is what writes its
        // buffer back into variable.
        auto other = std::make_shared<TGet>();
        rt::Value spare = rt::Value::string("  ");
        other->New(40, 10, SetGetBlock(spare), dialog.get(), 100, 20);
        // Typed text and expected buffers are converted to CP1252 so that ñ is compared as a
        // single byte. Tab stores the value; Escape ends the dialog.
        ScopedHeadless headless(Script().Type(get->nId, rt::toCp1252(c.typed)).Key(VK_TAB).Key(VK_ESCAPE));
        dialog->Activate();
        EXPECT_EQ(get->cBuffer, rt::toCp1252(c.buffer)) << c.typed;
        EXPECT_EQ(variable.string(), rt::toCp1252(c.buffer)) << c.typed;
    }
}

// Checks that each buffer is read back as its own type: a decimal for the number and a day number
// for the date.
TEST(Get, ReadsNumbersAndDatesBackByTheirType) {
    rt::Value number = rt::Value::decimal(0, 2, 6);
    rt::Value date = rt::Value::date(rt::dayNumber(2011, 6, 15));
    auto dialog = form();
    auto amount = std::make_shared<TGet>();
    // Typing "12345" under "999.99" fills the digit places around the literal point, giving
    // "123.45", which is read back as 123.45.
    amount->New(10, 10, SetGetBlock(number), dialog.get(), 100, 20, "999.99");
    auto day = std::make_shared<TGet>();
    day->New(40, 10, SetGetBlock(date), dialog.get(), 100, 20);
    // Taken before Activate: the buffer of a date get starts as dtoc of its value.
    std::string shownDate = day->cBuffer;
    ScopedHeadless headless(Script().Type(amount->nId, "12345").Key(VK_TAB).Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_DOUBLE_EQ(number.asDouble(), 123.45);
    EXPECT_EQ(shownDate, rt::dtoc(rt::dayNumber(2011, 6, 15)));
    // The date get is never typed into, so its day number stays the same.
    EXPECT_EQ(date.dayNumber(), rt::dayNumber(2011, 6, 15));
}

// The valid action refuses to let go while code still holds two blanks. The first Tab therefore
// leaves the focus on first. After "AB" is typed, the second Tab succeeds and the focus moves to
// second.
TEST(Get, AValidActionThatSaysNoKeepsTheFocus) {
    rt::Value code = rt::Value::string("  ");
    rt::Value name = rt::Value::string("  ");
    auto dialog = form();
    auto first = std::make_shared<TGet>();
    first->New(10, 10, SetGetBlock(code), dialog.get(), 100, 20, "", [&] { return code.string() != "  "; });
    auto second = std::make_shared<TGet>();
    second->New(40, 10, SetGetBlock(name), dialog.get(), 100, 20);
    ScopedHeadless headless(Script()
                                .Key(VK_TAB)
                                .Run([&] { EXPECT_TRUE(first->HasFocus()); })
                                .Type(first->nId, "AB")
                                .Key(VK_TAB)
                                .Run([&] { EXPECT_TRUE(second->HasFocus()); })
                                .Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_EQ(code.string(), "AB");
}

TEST(Get, AWhenActionThatSaysNoPassesTheFocusOn) {
    rt::Value locked = rt::Value::string("  ");
    rt::Value open = rt::Value::string("  ");
    auto dialog = form();
    auto first = std::make_shared<TGet>();
    // The nullptr, nullopt and false arguments keep the defaults. The only lambda here always
    // returns false, so first is passed over and the focus starts on second without any key.
    first->New(10, 10, SetGetBlock(locked), dialog.get(), 100, 20, "", nullptr, std::nullopt, std::nullopt,
               nullptr, false, nullptr, true, "", false, [] { return false; });
    auto second = std::make_shared<TGet>();
    second->New(40, 10, SetGetBlock(open), dialog.get(), 100, 20);
    ScopedHeadless headless(Script().Run([&] { EXPECT_TRUE(second->HasFocus()); }).Key(VK_ESCAPE));
    dialog->Activate();
}

TEST(Get, PasswordsShowAsterisksAndKeyActionsCanRefuseKeys) {
    rt::Value secret = rt::Value::string("    ");
    auto dialog = form();
    auto get = std::make_shared<TGet>();
    // The trailing true is the setting the test name and the recorded texts below check: the
    // buffer is shown as asterisks.
    get->New(10, 10, SetGetBlock(secret), dialog.get(), 100, 20, "", nullptr, std::nullopt, std::nullopt,
             nullptr, false, nullptr, true, "", false, nullptr, false, false, nullptr, false, true);
    // Refuses only 'x', so typing "axb" fills "ab" and leaves the rest of the four-wide buffer
    // blank.
    get->bKeyChar = [](unsigned key, unsigned) { return key != 'x'; };
    ScopedHeadless headless(Script().Type(get->nId, "axb").Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_EQ(get->cBuffer, "ab  ");
    // aTexts of the dialog's recording holds the texts it showed. "****" must appear, one asterisk
    // for each buffer position blanks included, and the plain "ab  " must not.
    const auto& texts = headless->Recordings().at(0).aTexts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "****"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "ab  "), texts.end());
}

// Both radios are bound to the same option variable, with values 1 and 2. Clicking "Dos" stores 2
// and unchecks "Uno".
TEST(Buttons, CheckBoxesAndRadiosWriteTheirBoundValues) {
    rt::Value ticked = rt::Value::logical(false);
    rt::Value option = rt::Value::integer(1);
    auto dialog = form();
    auto check = std::make_shared<TCheckBox>();
    int changes = 0;
    check->New(10, 10, "&Marcar", SetGetBlock(ticked), dialog.get(), 100, 18, [&] { ++changes; });
    auto one = std::make_shared<TRadio>();
    one->New(40, 10, "Uno", SetGetBlock(option), 1, dialog.get(), 80, 18);
    auto two = std::make_shared<TRadio>();
    two->New(60, 10, "Dos", SetGetBlock(option), 2, dialog.get(), 80, 18);
    auto disabled = std::make_shared<TButton>();
    bool pressed = false;
    disabled->New(
        90, 10, "No", dialog.get(), [&] { pressed = true; }, 80, 24);
    // Disabled before the dialog runs, so the scripted click on it below has no effect.
    disabled->Disable();
    ScopedHeadless headless(Script()
                                .Click(check->nId)
                                .Click(two->nId)
                                .Click(disabled->nId)
                                .Run([&] {
                                    EXPECT_TRUE(two->lChecked());
                                    EXPECT_FALSE(one->lChecked());
                                })
                                .Key(VK_ESCAPE));
    dialog->Activate();
    EXPECT_TRUE(ticked.asLogical());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(option.asInteger(), 2);
    // The disabled button's action never ran.
    EXPECT_FALSE(pressed);
}

// A label that answers mouse messages itself, as a link label subclass does.
class LinkSay : public TSay {
  public:
    // Records only the message numbers from WM_MOUSEMOVE to WM_RBUTTONUP, which are contiguous in
    // the standard Windows numbering.
    std::vector<unsigned> seen;
    // Passes every message on to TSay so that the label keeps its normal handling while it
    // records.
    LResult HandleEvent(unsigned nMsg, WParam nWParam, LParam nLParam) override {
        if (nMsg >= WM_MOUSEMOVE && nMsg <= WM_RBUTTONUP) seen.push_back(nMsg);
        return TSay::HandleEvent(nMsg, nWParam, nLParam);
    }
    // Gets the row before the column and stores them as Point{column, row}, which is x then y.
    LResult LButtonUp(int nRow, int nCol, unsigned nKeyFlags) override {
        clickedAt = {nCol, nRow};
        return TSay::LButtonUp(nRow, nCol, nKeyFlags);
    }
    Point clickedAt;
};

TEST(Messages, SubclassesSeeEveryMessageInControlCoordinates) {
    auto dialog = form();
    auto link = std::make_shared<LinkSay>();
    link->New(70, 155, Text("haga click"), dialog.get(), "", nullptr, false, false, false, true, 16711680,
              std::nullopt, 47, 9);
    // The subclass still reports TSay's window class and kit class name.
    EXPECT_EQ(link->WinClassName(), "STATIC");
    EXPECT_EQ(link->ClassName(), "TSAY");
    ScopedHeadless headless(Script().Click(link->nId).Key(VK_ESCAPE));
    dialog->Activate();
    // A scripted click delivers exactly one button-down and one button-up, with no mouse move in
    // between.
    EXPECT_EQ(link->seen, (std::vector<unsigned>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // Integer division of the size gives the click point: 47 / 2 = 23 and 9 / 2 = 4.
    EXPECT_EQ(link->clickedAt, (Point{23, 4}));  // the centre of 47 x 9
}

// Registering a name that differs only in case gives the same number, and a different name gives
// another. Each number must be 0xC000 or above.
TEST(Messages, RegisteredMessagesHaveOneNumberPerNameWithoutRegardToCase) {
    unsigned script = RegisterWindowMessage("WM_SCRIP_TESTPARNER");
    EXPECT_GE(script, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("wm_scrip_testparner"), script);
    EXPECT_NE(RegisterWindowMessage("FM_OPENUP"), script);
}

// Checks that a handle maps back to its window only while that window is alive.
TEST(Messages, HandlesFindTheirWindowsAndFreeSlotsAreReused) {
    Handle first;
    {
        // The dialog is scoped so that its handle is freed at the closing brace.
        auto dialog = form();
        first = dialog->hWnd;
        EXPECT_EQ(WindowFromHandle(first), dialog.get());
    }
    // After the dialog is destroyed, its handle no longer finds a window.
    EXPECT_EQ(WindowFromHandle(first), nullptr);
    auto again = form();
    // The next dialog created takes the freed slot, so it gets the same handle back.
    EXPECT_EQ(again->hWnd, first);
    EXPECT_EQ(WindowFromHandle(0), nullptr);
    EXPECT_EQ(WindowFromHandle(first + 1), nullptr);
}

}  // namespace
}  // namespace kx::kit
