#pragma once
// Random test values for the fields' value lists: whole numbers from a small time-seeded source, numbers
// with decimals, dates and texts of chosen kinds of characters; and the same day a month before or after.

#include <cstdint>
#include <string>

#include "platform/rt/set.h"

namespace kx::testscript {

// A whole number from 0 to n, both included; 0 for a negative n. The seed starts at the seconds since
// midnight of the first draw (the run time's clock).
std::int64_t NRANDOM(double n = 65535);
// A number from nFrom to nTo with nDec decimals; 0, after a message, when nTo is below nFrom.
double NUMERO(double nFrom, double nTo, int nDec = 0);
double NUMERO(double nFrom);
// A date (day number) from dFrom to dTo, both included; by default 01-01-2000 to 31-12-2099.
std::int32_t FECHA();
std::int32_t FECHA(std::int32_t dFrom, std::int32_t dTo);

struct TextKinds {
    bool lUpper = true;
    bool lLower = false;
    bool lDigits = false;
    bool lSymbols = false;
    bool lEnye = false;
    bool lCedilla = false;
    bool lBlanks = false;
    bool lAccents = false;
};
// A text of nLen characters (CP1252) drawn from the chosen kinds.
std::string CADENA(int nLen, const TextKinds& kinds);

// The same day of the month before or after; the empty date (0) when that month lacks the day.
std::int32_t MESMENOS(std::int32_t dDate);
std::int32_t MESMAS(std::int32_t dDate);

// A run-time setting changed for a while and put back when this goes.
class SavedSetting {
  public:
    SavedSetting(rt::SetOption option, const rt::Value& value)
        : option_(option), old_(rt::set(option, value)) {}
    ~SavedSetting() { rt::set(option_, old_); }
    SavedSetting(const SavedSetting&) = delete;
    SavedSetting& operator=(const SavedSetting&) = delete;

  private:
    rt::SetOption option_;
    rt::Value old_;
};

// Tests: forgets the seed, as at the start of the program.
void resetRandomSeed();

}  // namespace kx::testscript
