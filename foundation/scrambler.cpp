#include "foundation/scrambler.h"

#include <random>

#include "foundation/installation_settings.h"
#include "platform/rt/dates.h"
#include "platform/rt/strings.h"

namespace kx::foundation {
namespace {

constexpr std::size_t kTextLength = 9;
constexpr int kSmallestModulus = 2;
constexpr int kLargestModulus = 31;

std::string randomModulus() {
    std::random_device random;
    return std::to_string(std::uniform_int_distribution<int>(kSmallestModulus, kLargestModulus)(random));
}

int modulus() {
    int value = std::atoi(installationSetting("Scrambler", "Modulus", randomModulus).c_str());
    if (value >= kSmallestModulus && value <= kLargestModulus) return value;
    // A damaged value would make the scrambler fail or lose its reversibility: choose again.
    std::string fresh = randomModulus();
    setInstallationSetting("Scrambler", "Modulus", fresh);
    return std::atoi(fresh.c_str());
}

// The last digit of the minutes and the two digits of the seconds, as one number, in 8 bits.
char salt() {
    std::string time = rt::timeOfDay();  // "hh:mm:ss"
    int number = (time[4] - '0') * 100 + (time[6] - '0') * 10 + (time[7] - '0');
    return static_cast<char>(number % 256);
}

unsigned char byte(char c) {
    return static_cast<unsigned char>(c);
}

}  // namespace

std::string CENCRIPTA(std::string_view c) {
    int m = modulus();
    std::string text = rt::padR(c, kTextLength) + salt();
    for (std::size_t i = kTextLength; i >= 1; --i)
        text[i - 1] = static_cast<char>(byte(text[i - 1]) + byte(text[i]) % m);
    return text;
}

std::string CDESENCRIPTA(std::string_view c) {
    int m = modulus();
    std::string text = rt::padR(c, kTextLength + 1);
    for (std::size_t i = 1; i <= kTextLength; ++i)
        text[i - 1] = static_cast<char>(byte(text[i - 1]) - byte(text[i]) % m);
    return text.substr(0, kTextLength);
}

}  // namespace kx::foundation
