/*
 * Tests the generators of test values: random whole numbers, decimals, dates and texts whose draws
 * follow a manual clock, month steps, calls by name once the functions are registered, and series
 * of numbers, texts and dates. The fixture reseeds at construction and tick() moves the clock 1370
 * ms, so each draw starts from another moment while reseeding at the same moment repeats a draw. A
 * series either lists its values or leaves them empty with a cRefusal that says why.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/support/manual_clock.h"
#include "testscript/registration.h"
#include "testscript/series.h"
#include "testscript/test_values.h"

namespace {

using namespace kx::testscript;
using kx::rt::dayNumber;
using kx::rt::Value;

class TestValues : public ::testing::Test {
  protected:
    // The body runs after clock is built, so the seed is taken with the manual clock already in
    // place.
    TestValues() { resetRandomSeed(); }
    // The next draw at another moment.
    void tick() { clock.advance(std::chrono::milliseconds(1370)); }
    // A moment with hundredths, as the clock mostly stands.
    kxtest::ManualClock clock{kxtest::ManualClock::defaultStart() + std::chrono::milliseconds(370)};
};

TEST_F(TestValues, WholeNumbersStayInTheirRangeAndFollowTheClock) {
    // Each round runs at a new moment: NRANDOM(n) stays within 0 to n and gives 0 for 0 or a
    // negative n, NUMERO(1, 2, 1) has one decimal within 1 to 2, FECHA() falls in 2000 to 2099,
    // and NUMERO(3) is whole within 3 to 30.
    for (int n = 0; n < 50; ++n, tick()) {
        EXPECT_EQ(NRANDOM(0), 0);
        std::int64_t v = NRANDOM(1);
        EXPECT_TRUE(v == 0 || v == 1) << v;
        EXPECT_EQ(NRANDOM(-5), 0);
        double number = NUMERO(1, 2, 1);
        EXPECT_GE(number, 1.0);
        EXPECT_LE(number, 2.0);
        EXPECT_NEAR(number * 10, std::round(number * 10), 1e-9) << "one decimal";
        std::int32_t date = FECHA();
        EXPECT_GE(date, dayNumber(2000, 1, 1));
        EXPECT_LE(date, dayNumber(2099, 12, 31));
        double whole = NUMERO(3);
        EXPECT_EQ(whole, std::trunc(whole)) << "no decimals";
        EXPECT_GE(whole, 3);
        EXPECT_LE(whole, 30);
    }
    // No tick between the two reseeds, so both come from the same moment and the two draws of
    // NRANDOM(1000) match.
    resetRandomSeed();
    std::int64_t first = NRANDOM(1000);
    resetRandomSeed();
    EXPECT_EQ(NRANDOM(1000), first) << "the same moment, the same draw";
}

TEST_F(TestValues, TextsOfTheChosenKinds) {
    // With no kinds set, CADENA gives only A to Z; with lEnye and lCedilla the text starts with ç
    // then ñ, compared in cp1252.
    std::string upper = CADENA(10, {});
    EXPECT_EQ(upper.size(), 10u);
    for (char c : upper)
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << upper;
    tick();
    std::string both = CADENA(10, {.lEnye = true, .lCedilla = true});
    EXPECT_EQ(both.size(), 10u);
    EXPECT_EQ(both.substr(0, 2), kx::rt::toCp1252("çñ"));
    for (int n = 0; n < 20; ++n, tick()) {
        // Each of the 20 draws must hold at least one blank, and with lAccents its first character
        // must be an accented vowel.
        std::string spaced = CADENA(10, {.lLower = true, .lDigits = true, .lBlanks = true});
        EXPECT_EQ(spaced.size(), 10u) << spaced;
        EXPECT_NE(spaced.find(' '), std::string::npos) << spaced;
        std::string accented = CADENA(10, {.lUpper = false, .lSymbols = true, .lAccents = true});
        EXPECT_EQ(accented.size(), 10u);
        EXPECT_NE(kx::rt::toCp1252("áéíóúÁÉÍÓÚ").find(accented[0]), std::string::npos);
    }
    // Turning upper case off and choosing nothing else gives an empty text.
    EXPECT_EQ(CADENA(5, {.lUpper = false}), "") << "no kind chosen";
}

TEST_F(TestValues, MonthStepsAndFunctionsByName) {
    // 31 January plus a month would be 31 February, so MESMAS gives 0; 15 December steps into 15
    // January of the next year, and MESMENOS keeps 0 as 0.
    EXPECT_EQ(MESMAS(dayNumber(2011, 1, 31)), 0) << "no 31 February";
    EXPECT_EQ(MESMAS(dayNumber(2011, 12, 15)), dayNumber(2012, 1, 15));
    EXPECT_EQ(MESMENOS(dayNumber(2012, 1, 15)), dayNumber(2011, 12, 15));
    EXPECT_EQ(MESMENOS(0), 0);
    // After registering, the same functions are called by name with Values; CADENA given only a
    // length gives text of that length, and FECHA given two dates draws between them, both ends
    // included.
    registerFunctions();
    EXPECT_EQ(kx::rt::callFunction("MESMAS", {Value::date(dayNumber(2011, 3, 15))}).dayNumber(),
              dayNumber(2011, 4, 15));
    EXPECT_EQ(kx::rt::callFunction("NRANDOM", {Value::integer(0)}).asInteger(), 0);
    EXPECT_EQ(kx::rt::callFunction("CADENA", {Value::integer(4)}).string().size(), 4u);
    std::int32_t date = kx::rt::callFunction(
                            "FECHA", {Value::date(dayNumber(2011, 1, 1)), Value::date(dayNumber(2011, 1, 3))})
                            .dayNumber();
    EXPECT_GE(date, dayNumber(2011, 1, 1));
    EXPECT_LE(date, dayNumber(2011, 1, 3));
}

using Values = std::vector<std::string>;

TEST_F(TestValues, NumberSeriesCountedSteppedAndDrawn) {
    // A count of 5 from 0 to 10 steps by (10 - 0) / 5 = 2, giving 0 to 8 without reaching 10; an
    // explicit step of 3 stops at 9, since 12 would pass 10, leaving four values.
    EXPECT_EQ(numberSeries({.nCount = 5, .nFrom = 0, .nTo = 10}).values, (Values{"0", "2", "4", "6", "8"}));
    EXPECT_EQ(numberSeries({.nCount = 5, .nFrom = 0, .nTo = 10, .nStep = 3}).values,
              (Values{"0", "3", "6", "9"}));
    // With one decimal a step of 5 moves by 0.5, so 1 to 2 gives 1.0, 1.5 and 2.0.
    EXPECT_EQ(numberSeries({.nFrom = 1, .nTo = 2, .nDec = 1, .nStep = 5}).values,
              (Values{"1.0", "1.5", "2.0"}));
    EXPECT_EQ(numberSeries({.nCount = 2, .nFrom = 10, .nTo = 0}).values, (Values{"10", "5"})) << "downwards";
    EXPECT_EQ(numberSeries({.nCount = 5, .nFrom = 0, .nTo = 10, .order = SeriesOrder::Descending}).values,
              (Values{"8", "6", "4", "2", "0"}));
    EXPECT_EQ(seriesText({"0", "2"}), "0\r\n2\r\n");

    // Eleven draws without repeats from the eleven values 0 to 10 must use each value once;
    // ascending order then sorts them.
    Series drawn = numberSeries({.nCount = 11,
                                 .nFrom = 0,
                                 .nTo = 10,
                                 .lRandom = true,
                                 .lNoRepeat = true,
                                 .order = SeriesOrder::Ascending});
    EXPECT_EQ(drawn.values, (Values{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}))
        << "every value of the range once";
    EXPECT_EQ(numberSeries({.nCount = 0, .nFrom = 0, .nTo = 10}).values, Values{}) << "a count of 0";

    // Refused: equal ends, twelve non-repeating draws from eleven values, a random draw from a
    // higher start to a lower end, a zero or negative step, and 0 to 100000 in steps of 2.
    struct Refusal {
        NumberSeries ask;
        const char* why;
    } refusals[] = {
        {{.nCount = 3, .nFrom = 5, .nTo = 5}, "Debe elegir un rango"},
        {{.nCount = 12, .nFrom = 0, .nTo = 10, .lRandom = true, .lNoRepeat = true}, "tantos valores"},
        {{.nCount = 3, .nFrom = 10, .nTo = 0, .lRandom = true}, "menor que el destino"},
        {{.nFrom = 0, .nTo = 10, .nStep = 0}, "incremento"},
        {{.nFrom = 0, .nTo = 10, .nStep = -2}, "incremento"},
        {{.nFrom = 0, .nTo = 100000, .nStep = 2}, "no cabe"},
    };
    for (const Refusal& r : refusals) {
        Series refused = numberSeries(r.ask);
        EXPECT_TRUE(refused.values.empty()) << r.why;
        EXPECT_NE(refused.cRefusal.find(r.why), std::string::npos) << refused.cRefusal;
    }
}

TEST_F(TestValues, TextAndDateSeries) {
    // Two digits give 100 possible texts, enough for 20 distinct ones; a single digit gives only
    // 10, so asking for 11 without repeats is refused.
    Series texts = textSeries({.nCount = 20,
                               .nLen = 2,
                               .kinds = {.lUpper = false, .lDigits = true},
                               .lNoRepeat = true,
                               .order = SeriesOrder::Ascending});
    ASSERT_EQ(texts.values.size(), 20u);
    EXPECT_TRUE(std::is_sorted(texts.values.begin(), texts.values.end()));
    EXPECT_EQ(std::set<std::string>(texts.values.begin(), texts.values.end()).size(), 20u);
    EXPECT_FALSE(
        textSeries({.nCount = 11, .nLen = 1, .kinds = {.lUpper = false, .lDigits = true}, .lNoRepeat = true})
            .cRefusal.empty());

    std::int32_t from = dayNumber(2011, 1, 30);
    // Three distinct days from 30 January 2011, written day-month-year with two-digit years, are
    // listed newest first.
    Series dates = dateSeries({.nCount = 3,
                               .dFrom = from,
                               .dTo = from + 2,
                               .lTwoDigitYear = true,
                               .lNoRepeat = true,
                               .order = SeriesOrder::Descending});
    EXPECT_EQ(dates.values, (Values{"01-02-11", "31-01-11", "30-01-11"}));
    // Four distinct dates cannot come from a three-day range, and an end before the start is
    // refused as well.
    EXPECT_FALSE(
        dateSeries({.nCount = 4, .dFrom = from, .dTo = from + 2, .lNoRepeat = true}).cRefusal.empty());
    EXPECT_FALSE(dateSeries({.nCount = 1, .dFrom = from, .dTo = from - 1}).cRefusal.empty());
}

}  // namespace
