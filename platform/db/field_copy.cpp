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
int writtenNumberStart(const FieldCopyStep& step, const std::uint8_t* bytes) {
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
bool writtenAsDate(const FieldCopyStep& step, const std::uint8_t* bytes) {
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

// Short field copies without a call to the library: two overlapping 8-byte moves cover 8 to 16 bytes.
void copyBytes(std::uint8_t* into, const std::uint8_t* from, std::size_t count) {
    if (count >= 8 && count <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(into, &head, 8);
        std::memcpy(into + count - 8, &tail, 8);
        return;
    }
    std::memcpy(into, from, count);
}

// A text field's bytes, the field blank before: the text, cut (or padded by the blanks left).
void putText(const std::uint8_t* text, std::size_t length, std::size_t fieldLength, std::uint8_t* into) {
    copyBytes(into, text, std::min(length, fieldLength));
}

bool truthy(std::uint8_t byte) {
    return byte == 'T' || byte == 't' || byte == 'Y' || byte == 'y';
}

bool copyField(const FieldCopyStep& step, const std::uint8_t* bytes, std::uint8_t* into) {
    switch (step.way) {
        case FieldCopy::Convert:
            return false;
        case FieldCopy::Text:
            putText(bytes, step.fromLength, step.toLength, into);
            return true;
        case FieldCopy::Logical:
            *into = truthy(*bytes) ? 'T' : 'F';
            return true;
        case FieldCopy::LogicalText: {
            const std::uint8_t flag = truthy(*bytes) ? 'T' : 'F';
            putText(&flag, 1, step.toLength, into);
            return true;
        }
        case FieldCopy::Number: {
            int start = writtenNumberStart(step, bytes);
            if (start < 0) return false;
            std::size_t length = step.fromLength - std::size_t(start);
            if (length > step.toLength) return false;
            copyBytes(into + (step.toLength - length), bytes + start, length);
            return true;
        }
        case FieldCopy::NumberText:
            if (writtenNumberStart(step, bytes) < 0) return false;
            putText(bytes, step.fromLength, step.toLength, into);
            return true;
        case FieldCopy::Date:
            if (!writtenAsDate(step, bytes)) return false;
            copyBytes(into, bytes, 8);
            return true;
        case FieldCopy::DateText:
            if (!writtenAsDate(step, bytes)) return false;
            putText(bytes, 8, step.toLength, into);
            return true;
    }
    return false;
}

FieldCopy wayFor(const FieldDescriptor& from, const FieldDescriptor& to) {
    if ((from.flags & kNullable) || (to.flags & kNullable)) return FieldCopy::Convert;
    if (to.type == 'C') {
        switch (from.type) {
            case 'C':
                return FieldCopy::Text;
            case 'L':
                return FieldCopy::LogicalText;
            case 'N':
            case 'F':
                return FieldCopy::NumberText;
            case 'D':
                return FieldCopy::DateText;
            default:
                return FieldCopy::Convert;
        }
    }
    if (to.type == 'L' && from.type == 'L') return FieldCopy::Logical;
    if (to.type == 'D' && from.type == 'D' && to.length == 8) return FieldCopy::Date;
    // The engine writes digits itself only where the point leaves room for an integer digit.
    bool written = to.decimals == 0 || to.decimals + 1 < to.length;
    if (isNumber(to) && isNumber(from) && from.decimals == to.decimals && written) return FieldCopy::Number;
    return FieldCopy::Convert;
}

}  // namespace

FieldCopyStep fieldCopyStep(const FieldDescriptor& from, const FieldDescriptor& to) {
    return {wayFor(from, to), from.offset, from.length, to.offset, to.length, from.decimals};
}

void copyFields(std::span<const FieldCopyStep> steps, const std::uint8_t* source, std::uint8_t* target,
                std::vector<std::size_t>& declined) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const FieldCopyStep& step = steps[i];
        if (!copyField(step, source + step.fromOffset, target + step.toOffset)) declined.push_back(i);
    }
}

}  // namespace kx::db
