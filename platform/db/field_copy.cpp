#include "platform/db/field_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/rt/dates.h"

namespace kx::db {
namespace {

constexpr std::uint8_t kNullable = 0x02;  // the field has a null bit in _NullFlags

// Numbers whose digits the engine reads and writes exactly (see RecordCodec).
constexpr int kExactDigits = 14;

bool isDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

bool isNumber(const FieldDescriptor& field) {
    return field.type == 'N' || field.type == 'F';
}

// Where the text of a number starts when the engine wrote it (right-aligned, a minus only before a value
// that is not zero, no leading zeros, the field's decimals after the point), or -1.
int writtenNumberStart(const auto& step, const std::uint8_t* bytes) {
    const int length = int(step.fromLength), decimals = step.decimals;
    if (decimals > 0 && decimals + 1 >= length) return -1;
    const int integerEnd = length - (decimals > 0 ? decimals + 1 : 0);
    if (decimals > 0 && bytes[integerEnd] != '.') return -1;
    std::uint8_t nonZero = 0;
    for (int i = integerEnd + 1; i < length; ++i) {
        if (!isDigit(bytes[i])) return -1;
        nonZero |= bytes[i] - '0';
    }
    int at = integerEnd;
    while (at > 0 && isDigit(bytes[at - 1])) {
        --at;
        nonZero |= bytes[at] - '0';
    }
    const int integerDigits = integerEnd - at;
    if (integerDigits < 1 || integerDigits + decimals > kExactDigits) return -1;
    if (integerDigits > 1 && bytes[at] == '0') return -1;
    const bool negative = at > 0 && bytes[at - 1] == '-';
    const int start = negative ? at - 1 : at;
    for (int i = 0; i < start; ++i) {
        if (bytes[i] != ' ') return -1;
    }
    return negative && nonZero == 0 ? -1 : start;
}

// Eight digits naming a day that exists, as DToS writes it (the digits tested eight at a time).
bool writtenAsDate(const auto& step, const std::uint8_t* bytes) {
    if (step.fromLength != 8) return false;
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0, kZeros = 0x3030303030303030;
    // Every byte is 0x30-0x3F, and adding 6 keeps it there (0x3A-0x3F would carry into 0x40-0x45).
    if ((word & kHighNibbles) != kZeros || ((word + 0x0606060606060606) & kHighNibbles) != kZeros)
        return false;
    auto number = [&](int from, int to) {
        int value = 0;
        for (int i = from; i < to; ++i)
            value = value * 10 + (bytes[i] - '0');
        return value;
    };
    return rt::dayNumber(number(0, 4), number(4, 6), number(6, 8)) != 0;
}

// Two overlapping moves of N bytes cover N to 2N bytes.
template <class Word>
void copyOverlapping(std::uint8_t* into, const std::uint8_t* from, std::size_t count) {
    Word head, tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
    std::memcpy(into, &head, sizeof head);
    std::memcpy(into + count - sizeof tail, &tail, sizeof tail);
}

// Field-sized copies without a call to the library.
void copyBytes(std::uint8_t* into, const std::uint8_t* from, std::size_t count) {
    if (count > 16) {
        std::memcpy(into, from, count);
    } else if (count >= 8) {
        copyOverlapping<std::uint64_t>(into, from, count);
    } else if (count >= 4) {
        copyOverlapping<std::uint32_t>(into, from, count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            into[i] = from[i];
    }
}

// A text field's bytes, the field blank before: the text, cut (or padded by the blanks left).
void putText(const std::uint8_t* text, std::size_t length, std::size_t fieldLength, std::uint8_t* into) {
    copyBytes(into, text, std::min(length, fieldLength));
}

bool truthy(std::uint8_t byte) {
    return byte == 'T' || byte == 't' || byte == 'Y' || byte == 'y';
}

}  // namespace

void FieldCopier::add(const FieldDescriptor& from, const FieldDescriptor& to, std::size_t item) {
    const Step step{from.offset, from.length, to.offset, to.length, from.decimals, item};
    const bool numbers = isNumber(from) && isNumber(to);
    // The engine writes digits itself only where the point leaves room for an integer digit.
    const bool digitsWritten = to.decimals == 0 || to.decimals + 1 < to.length;
    if ((from.flags & kNullable) || (to.flags & kNullable)) {
        others_.push_back(item);
    } else if (from.type == 'C' && to.type == 'C') {
        texts_.push_back(step);
    } else if (from.type == 'L' && (to.type == 'L' || to.type == 'C')) {
        logicals_.push_back(step);
    } else if (isNumber(from) && to.type == 'C') {
        numberTexts_.push_back(step);
    } else if (from.type == 'D' && (to.type == 'C' || (to.type == 'D' && to.length == 8))) {
        dates_.push_back(step);
    } else if (numbers && from.decimals == to.decimals && digitsWritten) {
        numbers_.push_back(step);
    } else {
        others_.push_back(item);
    }
}

void FieldCopier::copy(const std::uint8_t* source, std::uint8_t* target,
                       std::vector<std::size_t>& declined) const {
    for (const Step& step : texts_)
        putText(source + step.fromOffset, step.fromLength, step.toLength, target + step.toOffset);
    for (const Step& step : logicals_)
        target[step.toOffset] = truthy(source[step.fromOffset]) ? 'T' : 'F';
    for (const Step& step : numbers_) {
        const std::uint8_t* bytes = source + step.fromOffset;
        int start = writtenNumberStart(step, bytes);
        std::size_t length = step.fromLength - std::size_t(start);
        if (start < 0 || length > step.toLength) {
            declined.push_back(step.item);
            continue;
        }
        copyBytes(target + step.toOffset + (step.toLength - length), bytes + start, length);
    }
    for (const Step& step : numberTexts_) {
        const std::uint8_t* bytes = source + step.fromOffset;
        if (writtenNumberStart(step, bytes) < 0) {
            declined.push_back(step.item);
            continue;
        }
        putText(bytes, step.fromLength, step.toLength, target + step.toOffset);
    }
    for (const Step& step : dates_) {
        const std::uint8_t* bytes = source + step.fromOffset;
        if (!writtenAsDate(step, bytes)) {
            declined.push_back(step.item);
            continue;
        }
        putText(bytes, 8, step.toLength, target + step.toOffset);
    }
    declined.insert(declined.end(), others_.begin(), others_.end());
}

}  // namespace kx::db
