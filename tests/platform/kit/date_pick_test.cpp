// The date picker: fields chosen by arrows, a click or a separator, stepped with wrapping, typed, and a
// resource's picker that no code binds.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/date_pick.h"
#include "platform/kit/dialog.h"
#include "platform/kit/font.h"
#include "platform/kit/resources.h"
#include "platform/rt/dates.h"
#include "platform/rt/set.h"

namespace kx::kit {
namespace {

using headless::ScopedHeadless;
using headless::Script;

// Sets the date format to dd-mm-yyyy so that the dtoc strings in the checks below are fixed.
// rt::set returns the old setting, which TearDown puts back.
class DatePick : public ::testing::Test {
  protected:
    void SetUp() override { previous = rt::set(rt::SetOption::DateFormat, rt::Value::string("dd-mm-yyyy")); }
    void TearDown() override { rt::set(rt::SetOption::DateFormat, previous); }
    rt::Value previous;
};

// Every case starts from 31-01-2024. Up on the day wraps 31 to 01. Right then Up moves the month
// to February, and the day is held to 29, since 2024 is a leap year. Typing "153" fills the day
// with 15, and 3 then completes the month, so three digits give three stores. In "-.1999" each
// separator moves on one field without storing, and each of the four year digits stores once. The
// lower arrow takes the clicked month from 1 back round to 12 and keeps the year.
TEST_F(DatePick, ArrowsClicksAndDigitsChangeOneFieldAtATimeAndStoreAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Script&, TDatePick&)> input;
        const char* shown;
        int changes;
    };
    // The picker is 120 x 21: its arrows are the 16 pixels inside the right border.
    const Case cases[] = {
        {"Up on the day wraps round within the month", [](Script& s, TDatePick&) { s.Key(VK_UP); },
         "01-01-2024", 1},
        {"the month steps and the day stays within it",
         [](Script& s, TDatePick&) { s.Key(VK_RIGHT).Key(VK_UP); }, "29-02-2024", 1},
        {"Down on the year", [](Script& s, TDatePick&) { s.Key(VK_RIGHT).Key(VK_RIGHT).Key(VK_DOWN); },
         "31-01-2023", 1},
        {"two digits fill the day and move to the month, where 3 is all it can be",
         [](Script& s, TDatePick& p) { s.Type(p.nId, "153"); }, "15-03-2024", 3},
        {"a separator moves on; four digits make the year",
         [](Script& s, TDatePick& p) { s.Type(p.nId, "-.1999"); }, "31-01-1999", 4},
        {"the lower arrow steps the field chosen by a click",
         [](Script& s, TDatePick& p) {
             // Within the month: the border, 2 pixels, then "31-0".
             Point month{2 + 2 + p.Font()->TextExtent("31-0").cx, 10};
             // The second click is at x = 120 - 2 - 8, the middle of the 16-pixel arrow column
             // inside the 2-pixel border. Its y = 21 - 2 - 4 puts it in the lower half, on the
             // down arrow.
             s.ClickAt(p.nId, month).ClickAt(p.nId, {120 - 2 - 8, 21 - 2 - 4});
         },
         "31-12-2024", 1},
        {"Left stops at the first field", [](Script& s, TDatePick&) { s.Key(VK_LEFT).Key(VK_UP); },
         "01-01-2024", 1},
    };
    // Each case gets its own date, dialog, picker and script, so no case's input carries over to
    // the next.
    for (const Case& c : cases) {
        rt::Value date = rt::Value::date(rt::dayNumber(2024, 1, 31));
        auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Fechas");
        int changes = 0;
        auto picker = std::make_shared<TDatePick>();
        picker->New(10, 10, SetGetBlock(date), dialog.get(), 120, 21, [&] { ++changes; });
        Script script;
        c.input(script, *picker);
        // The last step ends the dialog, so Activate returns instead of running out of script.
        script.Run([&] { dialog->End(); });
        ScopedHeadless headless(std::move(script));
        dialog->Activate();
        EXPECT_EQ(rt::dtoc(date.dayNumber()), c.shown) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
    }
}

// Starting from an empty date, a step begins from today's date.
TEST_F(DatePick, AnEmptyDateStartsFromToday) {
    rt::Value date = rt::Value::emptyDate();
    auto dialog = TDialog::NewInMemory(0, 0, 200, 300, "Fechas");
    auto picker = std::make_shared<TDatePick>();
    picker->New(10, 10, SetGetBlock(date), dialog.get());
    // Field 2 is the year, the one reached by two Right keys in the cases above.
    picker->nField = 2;
    // Called directly, with no dialog loop or script.
    picker->Step(1);
    EXPECT_EQ(rt::civil(date.dayNumber()).year, rt::civil(rt::today()).year + 1);
}

// The resource dialog has two pickers, but only 102 is bound by code. Control 103 must still get a
// TDatePick object of its own.
TEST_F(DatePick, AResourcePickerGetsAKitObjectUntilCodeBindsIt) {
    AddResourceModule("datepick", R"rc(
SERIE DIALOG 0, 0, 160, 60
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Serie"
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL "", 102, "SysDateTimePick32", WS_TABSTOP, 5, 5, 70, 14
    CONTROL "", 103, "SysDateTimePick32", WS_TABSTOP, 80, 5, 70, 14
END
)rc",
                      [](const std::string&) { return std::nullopt; });
    rt::Value from = rt::Value::date(rt::dayNumber(2024, 5, 1));
    auto dialog = TDialog::New("SERIE");
    auto picker = std::make_shared<TDatePick>();
    picker->ReDefine(102, SetGetBlock(from), dialog.get());
    // Picker 102 is the first tab stop and starts on the day field, so Up moves 01-05-2024 to
    // 02-05-2024.
    ScopedHeadless headless(Script().Key(VK_UP).Run([&] { dialog->End(); }));
    dialog->Activate();
    EXPECT_EQ(rt::dtoc(from.dayNumber()), "02-05-2024");
    // Both resource controls are children: index 0 is the bound 102 and index 1 the unbound 103.
    ASSERT_EQ(dialog->Children().size(), 2u);
    EXPECT_EQ(dialog->Children()[1]->ClassName(), "TDATEPICK");
    EXPECT_EQ(dialog->Children()[1]->WinClassName(), "SysDateTimePick32");
    // Removes the module so that later tests do not see the "datepick" resources.
    RemoveResourceModule("datepick");
}

}  // namespace
}  // namespace kx::kit
