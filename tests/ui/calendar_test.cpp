// The month calendar: its grid of six weeks with today, the selected day and the other months marked, its
// menu's moves, its results by a day, "&Aceptar", Enter and Escape, the days asked for, and the long date.
#include <gtest/gtest.h>

#include "platform/kit/backend/headless/scoped_headless.h"
#include "platform/kit/binding.h"
#include "platform/kit/controls/btn_bmp.h"
#include "platform/kit/dialog.h"
#include "platform/kit/image.h"
#include "platform/rt/dates.h"
#include "platform/rt/text.h"
#include "tests/support/manual_clock.h"
#include "tests/support/picture_compare.h"
#include "ui/calendar.h"
#include "ui/date_text.h"

namespace kx::ui {

using namespace rt::literals;
namespace {

using kit::headless::Script;
using rt::Value;

// A date value for the given year, month and day.
Value date(int y, int m, int d) {
    return Value::date(rt::dayNumber(y, m, d));
}

// Each test has a manual clock set to a fixed today and a headless backend whose script drives the
// dialogs that KX_MSGDATE opens.
class Calendar : public ::testing::Test {
  protected:
    // The day buttons of the calendar open now.
    static std::vector<kit::TBtnBmp*> days() {
        // Every TBtnBmp child of every top-level window, in child order.
        std::vector<kit::TBtnBmp*> out;
        for (kit::TWindow* w : kit::TopLevelWindows())
            for (auto& child : w->Children())
                if (auto* button = dynamic_cast<kit::TBtnBmp*>(child.get())) out.push_back(button);
        return out;
    }
    static kit::TBtnBmp* day(const std::string& text, bool lFirst = true) {
        // The first button with that caption, or the last one when lFirst is false; a caption such
        // as "29" can show twice in the grid, once for March and once for April.
        kit::TBtnBmp* found = nullptr;
        for (kit::TBtnBmp* b : days())
            if (b->cCaption == text && (!found || !lFirst)) found = b;
        return found;
    }
    kxtest::ManualClock clock;  // today is Tuesday 15 March 2011
    kit::headless::ScopedHeadless headless{Script()};
};

TEST_F(Calendar, MarchOf2011StartsOnMondayTheTwentyEighthOfFebruary) {
    std::shared_ptr<kit::Image> shot;
    headless->GetScript()
        .Run([&] {
            // 42 buttons: six weeks of seven days, starting on a Monday.
            auto all = days();
            ASSERT_EQ(all.size(), 42u);
            EXPECT_EQ(all[0]->cCaption, "28");
            EXPECT_EQ(all[0]->nClrText, 0x808080u);  // February
            EXPECT_EQ(all[1]->cCaption, " 1");
            // Index 0 is 28 February and index 1 is 1 March, so index n is n March up to 31; index
            // 41 is 40 days after 1 March, 10 April.
            kit::TBtnBmp* today = all[15];   // 15 March
            kit::TBtnBmp* chosen = all[20];  // 20 March
            EXPECT_EQ(today->cCaption, "15");
            EXPECT_EQ(today->nClrText, 0x0000FFu);
            EXPECT_EQ(today->cToolTip, "Hoy");
            EXPECT_EQ(chosen->nClrText, 0xFF0000u);
            EXPECT_TRUE(chosen->lPressed);
            EXPECT_EQ(chosen->cToolTip, "Selección"_cp);
            EXPECT_EQ(all[16]->nClrText, 0u);
            EXPECT_EQ(all[41]->cCaption, "10");  // 10 April
            EXPECT_EQ(all[41]->nClrText, 0x808080u);
            // A picture of the calendar window taken while it is still open, for the golden
            // comparison below.
            for (kit::TWindow* w : kit::TopLevelWindows())
                shot = headless->Snapshot(*w);
        })
        .Run([&] { days()[25]->Click(); });  // 25 March
    // The scripted steps run inside this call: the calendar opens on 20 March, and the click on 25
    // March ends it with that day.
    EXPECT_EQ(KX_MSGDATE(date(2011, 3, 20)).dayNumber(), date(2011, 3, 25).dayNumber());
    EXPECT_EQ(headless->Recordings()[0].cTitle, "Seleccione una fecha");
    ASSERT_TRUE(shot);
    // Less than 0.5% may differ from the golden picture.
    EXPECT_LT(
        kxtest::CompareWithGolden(*shot, kxtest::GoldenPicture("tests/ui/golden", "calendar_march_2011.png")),
        0.005);
}

TEST_F(Calendar, TheMenuMovesByMonthsAndYearsKeepingTheDayWhereTheMonthHasIt) {
    struct Case {
        Value from;
        std::vector<std::string> aMenu;
        Value expected;
    } cases[] = {
        {date(2011, 1, 31), {"Sig.", "Mes"}, date(2011, 2, 28)},
        {date(2012, 1, 31), {"Sig.", "Mes"}, date(2012, 2, 29)},
        {date(2011, 3, 31), {"Ant.", "Mes"}, date(2011, 2, 28)},
        {date(2011, 1, 15), {"Ant.", "Mes"}, date(2010, 12, 15)},
        {date(2011, 12, 15), {"Sig.", "Mes"}, date(2012, 1, 15)},
        {date(2012, 2, 29), {"Sig.", "Año"_cp}, date(2013, 2, 28)},
        {date(2011, 6, 1), {"Ant.", "Año"_cp}, date(2010, 6, 1)},
    };
    // Each case scripts a menu move and then "Aceptar" before the calendar opens on its from date:
    // 31 January plus a month gives 28 February in 2011 but 29 February in 2012.
    for (const Case& c : cases) {
        headless->GetScript().Menu(c.aMenu).Menu({"Aceptar"});
        EXPECT_EQ(KX_MSGDATE(c.from).dayNumber(), c.expected.dayNumber()) << rt::dtos(c.expected.dayNumber());
    }
}

TEST_F(Calendar, DaysAreAddedOrTakenAndOnlyTheNewDayIsMarkedSelected) {
    // 20 March plus 40 days: 11 days to 31 March and 29 more gives 29 April.
    headless->GetScript()
        .Menu({"+/-", "Sumar días"_cp})
        .Type(101,
              "\x01"
              "40")
        .In("Días"_cp)
        .Click(102)
        .Run([&] {
            int marked = 0;
            for (kit::TBtnBmp* b : days())
                marked += b->cToolTip == "Selección"_cp;
            EXPECT_EQ(marked, 1);
            EXPECT_EQ(day("29", false)->cToolTip, "Selección"_cp);  // 29 April, after 29 March
        })
        .Menu({"+/-", "Restar días"_cp})
        .Type(101,
              "\x01"
              "abc")
        .Click(102)
        .Menu({"Aceptar"});
    EXPECT_EQ(KX_MSGDATE(date(2011, 3, 20)).dayNumber(), date(2011, 4, 29).dayNumber());
}

TEST_F(Calendar, EnterTakesTheOpeningDateAndEscapeGivesBackWhatWasPassed) {
    // Enter gives back the date the calendar opened on, 20 March, not the month it was moved to.
    headless->GetScript().Menu({"Sig.", "Mes"}).Key(kit::VK_RETURN);
    EXPECT_EQ(KX_MSGDATE(date(2011, 3, 20)).dayNumber(), date(2011, 3, 20).dayNumber());
    headless->GetScript().Menu({"Hoy"});
    EXPECT_EQ(KX_MSGDATE(date(2011, 3, 20)).dayNumber(), rt::today());
    // Cancelled with an empty date: the empty date comes back and the field shows today.
    auto owner = kit::TDialog::NewInMemory(0, 0, 50, 100, "Campo");
    Value field = Value::emptyDate();
    auto get = std::make_shared<kit::TGet>();
    get->New(0, 0, kit::SetGetBlock(field), owner.get(), 80, 20);
    headless->GetScript().Key(kit::VK_ESCAPE);
    // With a TGet passed, Escape gives back the empty date passed, while the bound field is set to
    // today.
    Value back = KX_MSGDATE(Value::emptyDate(), "Seleccione fecha", get.get());
    EXPECT_TRUE(back.isDate());
    EXPECT_EQ(back.dayNumber(), 0);
    EXPECT_EQ(field.dayNumber(), rt::today());
    headless->GetScript().Key(kit::VK_ESCAPE);
    // A nil value passed and cancelled comes back nil.
    EXPECT_TRUE(KX_MSGDATE(Value()).isNil());
}

TEST(LongDate, WeekdayDayInTwoPlacesMonthAndYear) {
    struct Case {
        int y, m, d;
        std::string text;
    } cases[] = {
        {2011, 5, 1, "Domingo,  1 Mayo 2011"},
        {2011, 3, 15, "Martes, 15 Marzo 2011"},
        {2011, 3, 16, "Miércoles, 16 Marzo 2011"_cp},
        {2011, 9, 10, "Sábado, 10 Septiembre 2011"_cp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DDATETOSTRING(rt::dayNumber(c.y, c.m, c.d)), c.text);
    EXPECT_EQ(DDATETOSTRING(0), "");
}

}  // namespace
}  // namespace kx::ui
