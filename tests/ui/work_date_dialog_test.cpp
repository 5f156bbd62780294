// The dialog that changes the work date: refused access, cancel, a typed date, an empty or impossible date,
// the calendar behind its picture button, and the main window's message bar showing four-digit years only
// while it is open.
#include <gtest/gtest.h>

#include "foundation/registration.h"
#include "foundation/work_date.h"
#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/controls/msg_bar.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/rt/arguments.h"
#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/set.h"
#include "tests/support/manual_clock.h"
#include "tests/support/picture_compare.h"
#include "ui/registration.h"

namespace kx::ui {
namespace {

using kit::headless::Script;
using rt::Value;

// The dialog's controls in the order it makes them.
constexpr int kField = 101;
constexpr int kCalendar = 102;
constexpr int kAccept = 103;
constexpr int kCancel = 104;
// The title's leading blank is part of it: the In() scopes and the title search below compare the
// text exactly.
constexpr const char* kTitle = " Cambio fecha de trabajo";

// The access the registry answers for the option.
std::string access;

class WorkDateDialog : public ::testing::Test {
  protected:
    WorkDateDialog() {
        // Clears the set options, the date format among them, so each test starts from the same
        // state; the destructor does the same.
        rt::resetSets();
        foundation::registerFunctions();
        registerFunctions();
        access = "2";
        // The fake also checks that the dialog asks for the dGetDate option; tests change access
        // to refuse entry.
        rt::define("CACCESOMENU", [](rt::Arguments& a) {
            EXPECT_EQ(a.text(0, ""), "dGetDate");
            return Value::string(access);
        });
        // The work date starts on the same day as the manual clock's today.
        foundation::DSETDATE(rt::dayNumber(2011, 3, 15));
        main = kit::TDialog::NewInMemory(0, 0, 300, 400, "Principal");
        bar = std::make_shared<kit::TMsgBar>();
        bar->New(main.get(), "", false, false, true, true);
        // The two-digit format is what the open dialog must widen to four digits and then restore.
        bar->SetDateFormat("dd-mm-yy");
    }
    ~WorkDateDialog() override {
        // Clears this test's work date so it does not reach later tests.
        foundation::resetWorkDate();
        rt::resetSets();
    }
    // The work date after the dialog has run the script.
    std::int32_t run() {
        // Runs the dialog against whatever the script has queued; the isDate check fails on the
        // logical false a refused user gets.
        Value back = foundation::DGETDATE(main.get());
        EXPECT_TRUE(back.isDate());
        return back.dayNumber();
    }
    kxtest::ManualClock clock;  // today is Tuesday 15 March 2011
    kit::headless::ScopedHeadless headless{Script()};
    std::shared_ptr<kit::TDialog> main;
    std::shared_ptr<kit::TMsgBar> bar;
};

TEST_F(WorkDateDialog, AUserWithoutAccessSeesNothingAndGetsFalse) {
    access = "0";
    Value back = foundation::DGETDATE(main.get());
    EXPECT_TRUE(back.isLogical());
    EXPECT_FALSE(back.asLogical());
    EXPECT_TRUE(headless->Recordings().empty());
    EXPECT_EQ(bar->cDateFormat, "dd-mm-yy");
}

TEST_F(WorkDateDialog, OnlyAnAcceptedRealDayChangesTheWorkDate) {
    const std::int32_t start = rt::dayNumber(2011, 3, 15);
    struct Case {
        std::string typed;  // "" types nothing
        int nButton;
        std::int32_t expected;
    } cases[] = {
        {"20042011", kAccept, rt::dayNumber(2011, 4, 20)}, {"01052011", kCancel, rt::dayNumber(2011, 4, 20)},
        {"        ", kAccept, rt::dayNumber(2011, 4, 20)},  // empty: kept
        {"31022011", kAccept, rt::dayNumber(2011, 4, 20)},  // no such day: kept
        {"", kAccept, rt::dayNumber(2011, 4, 20)},
    };
    ASSERT_EQ(*foundation::DSETDATE(), start);
    for (const Case& c : cases) {
        if (!c.typed.empty()) headless->GetScript().Type(kField, "\x01" + c.typed).In(kTitle);
        headless->GetScript().Click(c.nButton).In(kTitle);
        // Trace: 20042011 accepted gives 20 April; cancelling 01052011 keeps it; blanks and 31
        // February are refused and keep it; accepting untouched keeps the date the field shows.
        EXPECT_EQ(run(), c.expected) << c.typed;
        // DSETDATE without an argument reads the stored work date, which must match what the
        // dialog returned.
        EXPECT_EQ(*foundation::DSETDATE(), c.expected) << c.typed;
    }
    headless->GetScript()
        .Type(kField,
              "\x01"
              "01012012")
        .Key(kit::VK_ESCAPE);
    EXPECT_EQ(run(), rt::dayNumber(2011, 4, 20));
}

TEST_F(WorkDateDialog, TheMessageBarShowsFourDigitYearsWhileTheDialogIsOpen) {
    std::shared_ptr<kit::Image> shot;
    headless->GetScript()
        .Run([&] {
            EXPECT_EQ(bar->cDateFormat, "dd-mm-yyyy");
            EXPECT_EQ(rt::set(rt::SetOption::DateFormat).string(), "dd-mm-yyyy");
            EXPECT_TRUE(bar->lClock);
            EXPECT_TRUE(bar->lDate);
            EXPECT_TRUE(bar->lKbd);
            for (kit::TWindow* w : kit::TopLevelWindows())
                if (w->GetText() == kTitle) {
                    EXPECT_EQ(w->nHelpId, 999001001);
                    shot = headless->Snapshot(*w);
                }
        })
        .Click(kCancel);
    run();
    // After Cancel both the bar and the set option are back to two-digit years.
    EXPECT_EQ(bar->cDateFormat, "dd-mm-yy");
    EXPECT_EQ(rt::set(rt::SetOption::DateFormat).string(), "dd-mm-yy");
    EXPECT_EQ(headless->Recordings()[0].cTitle, kTitle);
    ASSERT_TRUE(shot);
    EXPECT_LT(kxtest::CompareWithGolden(*shot, kxtest::GoldenPicture("tests/ui/golden", "work_date.png")),
              0.005);
}

TEST_F(WorkDateDialog, TheCalendarButtonPutsTheChosenDayIntoTheField) {
    headless->GetScript()
        .Click(kCalendar)
        .In(kTitle)
        .Menu({"Sig.", "Mes"})
        .In("Seleccione fecha")
        .Menu({"Aceptar"})
        .Click(kAccept)
        .In(kTitle);
    // From the 15 March work date, the calendar's next-month step lands on 15 April, which Accept
    // then stores.
    EXPECT_EQ(run(), rt::dayNumber(2011, 4, 15));
}

}  // namespace
}  // namespace kx::ui
