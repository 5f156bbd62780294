#pragma once
// A field's value as the engine reads and writes it, before the run time's Value is involved.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/rt/dates.h"

namespace kx::db {

// A calendar day as a Julian day number (the run time's day number); 0 is the empty date.
struct Date {
    std::int32_t julianDay = 0;
    bool empty() const { return julianDay == 0; }
    friend bool operator==(Date, Date) = default;
};

struct DateTime {
    std::int32_t julianDay = 0;
    std::int32_t milliseconds = 0;
    friend bool operator==(DateTime, DateTime) = default;
};

// A reference into the memo file: block 0 is no memo.
struct MemoRef {
    std::uint32_t block = 0;
    friend bool operator==(MemoRef, MemoRef) = default;
};

// The day number of a calendar date (0 when it does not exist), for callers that build Date values.
inline std::int32_t julianDay(int year, int month, int day) {
    return rt::dayNumber(year, month, day);
}

// std::monostate is SQL NULL (a nullable field whose null bit is set). Texts are CP1252 bytes.
using FieldValue = std::variant<std::monostate, std::string, double, bool, Date, DateTime, MemoRef>;

}  // namespace kx::db
