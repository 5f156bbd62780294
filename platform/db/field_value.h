#pragma once
// A field's value as the engine reads and writes it, before the run time's Value is involved.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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

// The same with texts as views into the bytes that hold them (a record image, a memo text read): valid until
// those bytes change, which is what lets a scan read fields without copying them.
using FieldView = std::variant<std::monostate, std::string_view, double, bool, Date, DateTime, MemoRef>;

// One variant as the other: the text (alternative 1) copied or viewed, every other alternative as it is.
template <class To, class From>
To convertTexts(const From& value) {
    return std::visit(
        [](const auto& v) -> To {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::variant_alternative_t<1, From>>) {
                return std::variant_alternative_t<1, To>(v);
            } else {
                return v;
            }
        },
        value);
}

inline FieldValue owned(const FieldView& view) {
    return convertTexts<FieldValue>(view);
}
inline FieldView viewOf(const FieldValue& value) {
    return convertTexts<FieldView>(value);
}

}  // namespace kx::db
