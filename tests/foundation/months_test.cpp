#include "foundation/months.h"

#include "foundation_fixture.h"
#include "platform/rt/dates.h"

using kx::foundation::CMES;
using kx::foundation::DADDMONTHS;

class Months : public kxtest::FoundationTest {};

TEST_F(Months, AddMonthsKeepsTheDayWhereTheMonthHasIt) {
    struct Case {
        int year, month, day, months;
        int toYear, toMonth, toDay;
    };
    const Case cases[] = {
        {2011, 1, 31, 1, 2011, 2, 28},    // the day the month lacks becomes 28 in February
        {2012, 1, 31, 1, 2012, 2, 28},    // also in a leap year
        {2012, 1, 30, 1, 2012, 2, 28},    //
        {2012, 1, 29, 1, 2012, 2, 29},    // a day the month has stays
        {2011, 3, 31, 1, 2011, 4, 30},    // 30 in a month of 30 days
        {2011, 11, 15, 3, 2012, 2, 15},   // over the end of the year
        {2011, 3, 15, -1, 2011, 2, 15},   //
        {2011, 1, 15, -1, 2010, 12, 15},  // below January: the year before
        {2019, 6, 15, 12, 2020, 6, 15},   // whole years, past 2019
        {2011, 5, 31, -14, 2010, 3, 31},  //
        {2011, 8, 31, 25, 2013, 9, 30},   //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DADDMONTHS(kx::rt::dayNumber(c.year, c.month, c.day), c.months),
                  kx::rt::dayNumber(c.toYear, c.toMonth, c.toDay))
            << c.day << "-" << c.month << "-" << c.year << " + " << c.months;
    }
}

TEST_F(Months, EmptyDateStaysEmpty) {
    EXPECT_EQ(DADDMONTHS(0, 3), 0);
}

TEST_F(Months, MonthNames) {
    EXPECT_EQ(CMES(1), "Enero ");
    EXPECT_EQ(CMES(9), "Septiembre");
    EXPECT_EQ(CMES(12), "Diciembre ");
    EXPECT_EQ(CMES(13), "");
}
