#include <gtest/gtest.h>

#include <cmath>

#include "platform/rt/dates.h"
#include "platform/rt/registry.h"
#include "platform/rt/text.h"
#include "tests/support/manual_clock.h"
#include "testscript/registration.h"
#include "testscript/test_values.h"

namespace {

using namespace kx::testscript;
using kx::rt::dayNumber;
using kx::rt::Value;

class TestValues : public ::testing::Test {
  protected:
    TestValues() { resetRandomSeed(); }
    // The next draw at another moment.
    void tick() { clock.advance(std::chrono::milliseconds(1370)); }
    kxtest::ManualClock clock;
};

TEST_F(TestValues, WholeNumbersStayInTheirRangeAndFollowTheClock) {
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
    resetRandomSeed();
    std::int64_t first = NRANDOM(1000);
    resetRandomSeed();
    EXPECT_EQ(NRANDOM(1000), first) << "the same moment, the same draw";
}

TEST_F(TestValues, TextsOfTheChosenKinds) {
    std::string upper = CADENA(10, {});
    EXPECT_EQ(upper.size(), 10u);
    for (char c : upper)
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << upper;
    tick();
    std::string both = CADENA(10, {.lEnye = true, .lCedilla = true});
    EXPECT_EQ(both.size(), 10u);
    EXPECT_EQ(both.substr(0, 2), kx::rt::toCp1252("çñ"));
    for (int n = 0; n < 20; ++n, tick()) {
        std::string spaced = CADENA(10, {.lLower = true, .lDigits = true, .lBlanks = true});
        EXPECT_EQ(spaced.size(), 10u) << spaced;
        EXPECT_NE(spaced.find(' '), std::string::npos) << spaced;
        std::string accented = CADENA(10, {.lUpper = false, .lSymbols = true, .lAccents = true});
        EXPECT_EQ(accented.size(), 10u);
        EXPECT_NE(kx::rt::toCp1252("áéíóúÁÉÍÓÚ").find(accented[0]), std::string::npos);
    }
    EXPECT_EQ(CADENA(5, {.lUpper = false}), "") << "no kind chosen";
}

TEST_F(TestValues, MonthStepsAndFunctionsByName) {
    EXPECT_EQ(MESMAS(dayNumber(2011, 1, 31)), 0) << "no 31 February";
    EXPECT_EQ(MESMAS(dayNumber(2011, 12, 15)), dayNumber(2012, 1, 15));
    EXPECT_EQ(MESMENOS(dayNumber(2012, 1, 15)), dayNumber(2011, 12, 15));
    EXPECT_EQ(MESMENOS(0), 0);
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

}  // namespace
