/*
 * Tests runtime dates, held as day numbers with 0 as the empty date. It covers text forms under
 * SET DATE FORMAT and SET EPOCH, strict eight-digit storage texts, weekdays, leap years, the
 * calendar range and the functions driven by the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "rt_fixture.h"
#include "tests/support/manual_clock.h"

using namespace kx::rt;
using kxtest::num;
using kxtest::txt;

class Dates : public kxtest::RtTest {
  protected:
    static std::int32_t day(int y, int m, int d) { return dayNumber(y, m, d); }
};

TEST_F(Dates, DtocUnderEachFormat) {
    struct Case {
        const char* format;
        const char* march15;
        const char* empty;
    } cases[] = {
        {"dd-mm-yy", "15-03-11", "  -  -  "},
        {"dd-mm-yyyy", "15-03-2011", "  -  -    "},
        {"dd/mm/yy", "15/03/11", "  /  /  "},
        {"mm/dd/yy", "03/15/11", "  /  /  "},
    };
    set(SetOption::Epoch, num(1920));
    for (const Case& c : cases) {
        set(SetOption::DateFormat, txt(c.format));
        EXPECT_EQ(dtoc(day(2011, 3, 15)), c.march15);
        // The empty date prints the format's separators, with blanks in place of the digits.
        EXPECT_EQ(dtoc(0), c.empty);
        EXPECT_EQ(ctod(c.march15), day(2011, 3, 15)) << c.format;
    }
}

TEST_F(Dates, TwoDigitYearsFollowTheEpoch) {
    set(SetOption::DateFormat, txt("dd-mm-yy"));
    // A two-digit year lands in the hundred years starting at the epoch. With epoch 1920, 11
    // becomes 2011 and 20 stays 1920.
    struct Case {
        int epoch;
        const char* text;
        int year;
    } cases[] = {
        {1900, "01-01-11", 1911},   {1920, "01-01-11", 2011}, {1920, "01-01-19", 2019},
        {1920, "01-01-20", 1920},   {1950, "01-01-49", 2049}, {1950, "01-01-50", 1950},
        {1950, "01-01-1949", 1949},  // four digits stay as written
    };
    for (const Case& c : cases) {
        set(SetOption::Epoch, num(c.epoch));
        EXPECT_EQ(civil(ctod(c.text)).year, c.year) << c.epoch << " " << c.text;
    }
}

TEST_F(Dates, ImpossibleTextsGiveTheEmptyDate) {
    set(SetOption::DateFormat, txt("dd-mm-yyyy"));
    // Impossible days, a day or month of zero, month 13 and blank or non-date texts all give 0. 29
    // February exists only in leap years such as 2012.
    for (const char* text : {"31-02-2011", "", "  -  -    ", "00-01-2011", "15-13-2011", "abc"})
        EXPECT_EQ(ctod(text), 0) << text;
    EXPECT_EQ(ctod("29-02-2012"), day(2012, 2, 29));
    // stod wants exactly eight digits that form a real date.
    for (const char* text : {"20110231", "2011031", "abcdefgh", "        "})
        EXPECT_EQ(stod(text), 0) << text;
}

TEST_F(Dates, StorageTextsWeekdaysAndArithmetic) {
    std::int32_t d = day(2011, 3, 15);
    EXPECT_EQ(dtos(d), "20110315");
    EXPECT_EQ(dtos(0), "        ");
    EXPECT_EQ(stod("20110315"), d);
    // Weekdays count from Sunday as 1, so a Tuesday is 3.
    EXPECT_EQ(dow(d), 3);
    EXPECT_EQ(dayName(dow(d)), "Tuesday");
    EXPECT_EQ(monthName(civil(d).month), "March");
    // 15 March plus 17 days is 1 April.
    EXPECT_EQ(civil(d + 17).month, 4);
    EXPECT_EQ(day(2000, 3, 1) - day(2000, 2, 28), 2);  // 2000 was a leap year
    EXPECT_EQ(day(1900, 3, 1) - day(1900, 2, 28), 1);  // 1900 was not
    // Years 1 and 9999 both fit the four-digit year of the storage text.
    EXPECT_EQ(dtos(day(1, 1, 1)), "00010101");
    EXPECT_EQ(dtos(day(9999, 12, 31)), "99991231");
}

TEST_F(Dates, ClockGivesTodayAndTheTimeOfDay) {
    setenv("TZ", "UTC", 1);
    tzset();
    kxtest::ManualClock clock;
    // Under the ManualClock the day and time start at 15 March 2011, 10:30:00 UTC. After 1.25
    // seconds that is 10*3600 + 30*60 + 1.25 = 37801.25 seconds since midnight.
    EXPECT_EQ(today(), day(2011, 3, 15));
    EXPECT_EQ(timeOfDay(), "10:30:00");
    clock.advance(std::chrono::milliseconds(1250));
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 37801.25);
    EXPECT_EQ(callFunction("DTOS", {callFunction("DATE", {})}).text(), "20110315");
}

TEST_F(Dates, RegisteredDateFunctions) {
    set(SetOption::DateFormat, txt("dd-mm-yy"));
    set(SetOption::Epoch, num(1920));
    Value d = Value::date(day(2011, 3, 15));
    EXPECT_EQ(callFunction("DTOC", {d}).text(), "15-03-11");
    EXPECT_EQ(callFunction("YEAR", {d}).asInteger(), 2011);
    EXPECT_EQ(callFunction("MONTH", {d}).asInteger(), 3);
    EXPECT_EQ(callFunction("DAY", {d}).asInteger(), 15);
    EXPECT_EQ(callFunction("CDOW", {d}).text(), "Tuesday");
    EXPECT_EQ(callFunction("CTOD", {txt("15-03-11")}).dayNumber(), d.dayNumber());
    EXPECT_TRUE(errors.empty());
    // DTOS given text instead of a date raises one error.
    callFunction("DTOS", {txt("20110315")});
    EXPECT_EQ(errors.size(), 1u);
}
