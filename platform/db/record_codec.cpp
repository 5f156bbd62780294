#include "platform/db/record_codec.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/db/bytes.h"
#include "platform/db/engine_error.h"
#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"

namespace kx::db {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool blank(std::uint8_t byte) {
    return byte == ' ' || byte == 0;
}

// The bytes without the blanks and NULs around them.
Bytes trimmed(Bytes bytes) {
    std::size_t first = 0, last = bytes.size();
    while (first < last && blank(bytes[first]))
        ++first;
    while (last > first && blank(bytes[last - 1]))
        --last;
    return bytes.subspan(first, last - first);
}

std::string_view chars(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Blanks, an optional minus, up to 15 digits with the point anywhere, blanks, read in one pass: the digits as
// an integer and the power of ten are both exact in a double, so one division gives the correctly rounded
// value, as the general parser would. Anything else (more digits, exponents, garbage) answers false. (Not an
// optional: its flag byte read back as a word stalls the load, a third of a scan's time.)
bool plainDecimal(Bytes bytes, double& value) {
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* end = at + bytes.size();
    // The blanks before a number of a wide field (it is written flush right) skipped eight at a time, without
    // a loop whose end depends on the number's length: in a word without the blank bit, blanks and NULs are
    // the zero bytes.
    if constexpr (std::endian::native == std::endian::little) {
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            word &= ~0x2020202020202020u;
            if (word != 0) {
                at += std::countr_zero(word) / 8;
                break;
            }
            at += 8;
        }
    }
    while (at < end && blank(*at))
        ++at;
    bool negative = at < end && *at == '-';
    at += negative;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; at < end; ++at) {
        unsigned digit = unsigned(*at) - '0';
        if (digit <= 9) {
            digits = digits * 10 + digit;
            ++count;
            decimals += decimals >= 0;
        } else if (*at == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    while (at < end && blank(*at))
        ++at;
    if (at != end || count == 0 || count > 15) return false;
    value = double(digits) / kPowersOfTen[std::max(decimals, 0)];
    if (negative) value = -value;
    return true;
}

double parseNumber(Bytes bytes) {
    double value = 0;
    if (plainDecimal(bytes, value)) return value;
    Bytes text = trimmed(bytes);
    if (!text.empty() && text[0] == '+') {
        text = text.subspan(1);
        // Blanks after the plus make it garbage.
        if (!text.empty() && !blank(text[0]) && plainDecimal(text, value)) return value;
    }
    // Overflow asterisks and other garbage read as 0, as other xBase readers do.
    if (std::from_chars(chars(text).data(), chars(text).data() + text.size(), value).ec != std::errc{})
        return 0;
    return value;
}

// Day numbers of dates without the calendar's arithmetic per date: the day before each year's first and, for
// a common and a leap year, the days before each month and its length, all taken once from rt::dayNumber.
class DayTable {
  public:
    static const DayTable& instance() {
        static const DayTable table;
        return table;
    }
    // rt::dayNumber's answer (0 for what is not a date) for any year, month and day of two digits.
    std::int32_t dayNumber(int year, int month, int day) const {
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
        const Year& which = years_[std::size_t(year)];
        if (day > monthLength_[which.leap][month]) return 0;
        return which.dayBefore + monthStart_[which.leap][month] + day;
    }

  private:
    struct Year {
        std::int32_t dayBefore = 0;
        int leap = 0;
    };
    DayTable() : years_(10000) {
        for (int year = 1; year <= 9999; ++year)
            years_[std::size_t(year)] = {rt::dayNumber(year, 1, 1) - 1, rt::dayNumber(year, 2, 29) != 0};
        for (int leap = 0; leap < 2; ++leap) {
            const int sample = leap ? 2000 : 2001;
            for (int month = 1; month <= 12; ++month) {
                std::int32_t first = rt::dayNumber(sample, month, 1);
                std::int32_t next =
                    month < 12 ? rt::dayNumber(sample, month + 1, 1) : rt::dayNumber(sample + 1, 1, 1);
                monthStart_[leap][month] = first - rt::dayNumber(sample, 1, 1);
                monthLength_[leap][month] = next - first;
            }
        }
    }
    std::vector<Year> years_;
    std::int32_t monthStart_[2][13] = {};
    int monthLength_[2][13] = {};
};

Date parseDate(Bytes bytes) {
    // Eight digits, the common case, tested and combined a word at a time: every byte's high half 3 and
    // its low half at most 9; then each pair of digits summed into its first byte.
    std::uint64_t word;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(&word, bytes.data(), sizeof word);
    else
        word = readLe64(bytes.first(8));
    const std::uint64_t highHalves = 0xF0F0F0F0F0F0F0F0u;
    if (((word & highHalves) | (((word + 0x0606060606060606u) & highHalves) >> 4)) == 0x3333333333333333u) {
        const std::uint64_t digits = word & 0x0F0F0F0F0F0F0F0Fu;
        const std::uint64_t pairs = digits * 10 + (digits >> 8);
        auto pair = [&](int first) { return int((pairs >> (8 * first)) & 0xFF); };
        return Date{DayTable::instance().dayNumber(pair(0) * 100 + pair(2), pair(4), pair(6))};
    }
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t position = 0;
    for (int i = 0; i < 3; ++i) {
        auto begin = reinterpret_cast<const char*>(bytes.data()) + position;
        if (std::from_chars(begin, begin + widths[i], parts[i]).ptr != begin + widths[i]) return {};
        position += widths[i];
    }
    return Date{rt::dayNumber(parts[0], parts[1], parts[2])};
}

std::uint32_t memoBlock(Bytes bytes) {
    if (bytes.size() == 4) return readLe(bytes);
    std::string_view text = chars(trimmed(bytes));
    std::uint32_t block = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), block).ec != std::errc{}) return 0;
    return block;
}

[[noreturn]] void wrongType(const FieldDescriptor& field) {
    throw EngineError(GenCode::DataType, "a value of the wrong type for field " + field.name + " (" +
                                             std::string(1, field.type) + ")");
}

// The text of a number in a field of its width and decimals, as Str gives it; Str's asterisks are refused.
std::string numberText(const FieldDescriptor& field, double value) {
    std::string text = std::isfinite(value)
                           ? rt::str(rt::Value::decimal(value, field.decimals), field.length, field.decimals)
                           : "*";
    if (text.find('*') != std::string::npos || text.size() != field.length) {
        throw EngineError(GenCode::DataWidth, "the number " + std::to_string(value) + " does not fit field " +
                                                  field.name + " (" + std::to_string(field.length) + "," +
                                                  std::to_string(field.decimals) + ")");
    }
    return text;
}

// Writes a number of fewer than 16 digits as numberText would, without formatting through Str: rounded
// half away from zero to the field's decimals as Str rounds, the digits then written one by one. Answers
// false, writing nothing, for what it does not cover (Str then decides, and refuses what does not fit).
bool putPlainNumber(std::span<std::uint8_t> into, const FieldDescriptor& field, double value) {
    const int decimals = field.decimals;
    if (decimals > 15 || (decimals > 0 && decimals + 1 >= field.length) || !std::isfinite(value))
        return false;
    const double scaled = value * kPowersOfTen[decimals];
    if (!(std::fabs(scaled) < 1e15)) return false;
    const auto units = static_cast<std::int64_t>(std::round(scaled * (1 + 8 * DBL_EPSILON)));
    std::uint64_t rest = static_cast<std::uint64_t>(units < 0 ? -units : units);
    char text[24];
    std::size_t at = sizeof text;
    for (int digit = 0; digit < decimals; ++digit, rest /= 10)
        text[--at] = char('0' + rest % 10);
    if (decimals > 0) text[--at] = '.';
    do {
        text[--at] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (units < 0) text[--at] = '-';
    const std::size_t length = sizeof text - at;
    if (length > into.size()) return false;
    std::fill(into.begin(), into.end() - std::ptrdiff_t(length), ' ');
    std::copy(text + at, text + sizeof text, into.end() - std::ptrdiff_t(length));
    return true;
}

void putText(std::span<std::uint8_t> into, std::string_view text, bool rightAligned = false) {
    std::fill(into.begin(), into.end(), ' ');
    std::size_t count = std::min(text.size(), into.size());
    auto target = rightAligned ? into.end() - static_cast<std::ptrdiff_t>(count) : into.begin();
    std::copy_n(text.begin(), count, target);
}

// Field readers, one per kind of storage; a nullable field's reader tests its null bit first.

bool bitSet(const FieldReader& reader, Bytes record, int bit) {
    return bit >= 0 && (record[reader.nullFlagsOffset + std::size_t(bit) / 8] >> (bit % 8)) & 1;
}

Bytes fieldBytes(const FieldReader& reader, Bytes record) {
    return record.subspan(reader.offset, reader.length);
}

std::string_view textOf(Bytes bytes, std::size_t length) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), length);
}

FieldView readText(const FieldReader& reader, Bytes record) {
    return textOf(fieldBytes(reader, record), reader.length);
}

FieldView readVarText(const FieldReader& reader, Bytes record) {
    Bytes bytes = fieldBytes(reader, record);
    std::size_t length = bytes.size();
    if (bitSet(reader, record, reader.varLengthBit)) length = std::min<std::size_t>(bytes.back(), length - 1);
    return textOf(bytes, length);
}

FieldView readNumber(const FieldReader& reader, Bytes record) {
    return parseNumber(fieldBytes(reader, record));
}

FieldView readDate(const FieldReader& reader, Bytes record) {
    return parseDate(fieldBytes(reader, record));
}

FieldView readLogical(const FieldReader& reader, Bytes record) {
    std::uint8_t byte = record[reader.offset];
    return byte == 'T' || byte == 't' || byte == 'Y' || byte == 'y';
}

FieldView readInteger(const FieldReader& reader, Bytes record) {
    return static_cast<double>(static_cast<std::int32_t>(readLe(fieldBytes(reader, record))));
}

FieldView readCurrency(const FieldReader& reader, Bytes record) {
    return static_cast<double>(static_cast<std::int64_t>(readLe64(fieldBytes(reader, record)))) / 10000.0;
}

FieldView readDateTime(const FieldReader& reader, Bytes record) {
    Bytes bytes = fieldBytes(reader, record);
    return DateTime{static_cast<std::int32_t>(readLe(bytes.subspan(0, 4))),
                    static_cast<std::int32_t>(readLe(bytes.subspan(4, 4)))};
}

FieldView readDouble(const FieldReader& reader, Bytes record) {
    double value;
    std::uint64_t raw = readLe64(fieldBytes(reader, record));
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

FieldView readMemo(const FieldReader& reader, Bytes record) {
    return MemoRef{memoBlock(fieldBytes(reader, record))};
}

template <FieldReader::Decode read>
FieldView readNullable(const FieldReader& reader, Bytes record) {
    if (bitSet(reader, record, reader.nullBit)) return std::monostate{};
    return read(reader, record);
}

template <FieldReader::Decode read>
FieldReader::Decode orNull(bool nullable) {
    return nullable ? &readNullable<read> : read;
}

FieldReader::Decode readerFor(const FieldDescriptor& field, bool nullable) {
    switch (field.type) {
        case 'C':
            return orNull<readText>(nullable);
        case 'V':
        case 'Q':
            return orNull<readVarText>(nullable);
        case 'N':
        case 'F':
            return orNull<readNumber>(nullable);
        case 'D':
            return orNull<readDate>(nullable);
        case 'L':
            return orNull<readLogical>(nullable);
        case 'I':
            return orNull<readInteger>(nullable);
        case 'Y':
            return orNull<readCurrency>(nullable);
        case 'T':
            return orNull<readDateTime>(nullable);
        case 'B':
            return field.length == 8 ? orNull<readDouble>(nullable) : orNull<readMemo>(nullable);
        case 'M':
        case 'G':
        case 'P':
        case 'W':
            return orNull<readMemo>(nullable);
        default:  // the _NullFlags field and other system bytes
            return orNull<readText>(nullable);
    }
}

}  // namespace

RecordCodec::RecordCodec(const TableLayout& layout)
    : fields_(layout.fields), readers_(layout.fields.size()), recordLength_(layout.recordLength) {
    int next = 0;
    int nullCapacity = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldDescriptor& field = fields_[i];
        readers_[i].offset = field.offset;
        readers_[i].length = field.length;
        if (field.type == '0') {
            nullFlagsOffset_ = field.offset;
            nullCapacity = field.length * 8;
            continue;
        }
        if (field.type == 'V' || field.type == 'Q') readers_[i].varLengthBit = next++;
        if (field.flags & 0x02) readers_[i].nullBit = next++;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        FieldReader& reader = readers_[i];
        // Bits beyond the _NullFlags field's width cannot be stored: treat such fields as having none.
        if (reader.nullBit >= nullCapacity) reader.nullBit = -1;
        if (reader.varLengthBit >= nullCapacity) reader.varLengthBit = -1;
        reader.nullFlagsOffset = nullFlagsOffset_;
        reader.decode = readerFor(fields_[i], reader.nullBit >= 0);
        reader.memo = reader.decode == orNull<readMemo>(reader.nullBit >= 0);
    }
}

void RecordCodec::setBit(std::span<std::uint8_t> record, int bit, bool on) const {
    if (bit < 0) return;
    std::uint8_t& byte = record[nullFlagsOffset_ + bit / 8];
    byte = static_cast<std::uint8_t>(on ? byte | (1 << (bit % 8)) : byte & ~(1 << (bit % 8)));
}

void RecordCodec::encode(std::size_t index, const FieldValue& value, std::span<std::uint8_t> record) const {
    const FieldDescriptor& field = fields_[index];
    std::span<std::uint8_t> bytes = record.subspan(field.offset, field.length);
    if (std::holds_alternative<std::monostate>(value)) {
        if (readers_[index].nullBit < 0) wrongType(field);
        setBit(record, readers_[index].nullBit, true);
        return;
    }
    switch (field.type) {
        case 'C': {
            auto text = std::get_if<std::string>(&value);
            if (!text) wrongType(field);
            putText(bytes, *text);
            break;
        }
        case 'N':
        case 'F': {
            auto number = std::get_if<double>(&value);
            if (!number) wrongType(field);
            if (!putPlainNumber(bytes, field, *number)) putText(bytes, numberText(field, *number));
            break;
        }
        case 'D': {
            auto date = std::get_if<Date>(&value);
            if (!date) wrongType(field);
            if (date->empty()) {
                putText(bytes, "");
                break;
            }
            rt::CivilDate civil = rt::civil(date->julianDay);
            if (civil.year < 1 || civil.year > 9999) wrongType(field);
            putText(bytes, rt::dtos(date->julianDay));
            break;
        }
        case 'L': {
            auto flag = std::get_if<bool>(&value);
            if (!flag) wrongType(field);
            bytes[0] = *flag ? 'T' : 'F';
            break;
        }
        case 'M':
        case 'G':
        case 'P':
        case 'W': {
            auto memo = std::get_if<MemoRef>(&value);
            if (!memo) wrongType(field);
            if (field.length == 4) {
                writeLe(bytes, memo->block);
            } else {
                putText(bytes, memo->block == 0 ? "" : std::to_string(memo->block), true);
            }
            break;
        }
        default:
            throw EngineError(GenCode::ReadOnly, "field " + field.name + " of type '" +
                                                     std::string(1, field.type) +
                                                     "' is read-only in this engine");
    }
    setBit(record, readers_[index].nullBit, false);
}

std::vector<std::uint8_t> RecordCodec::blankRecord() const {
    std::vector<std::uint8_t> record(recordLength_, ' ');
    for (const FieldDescriptor& field : fields_) {
        bool memo = field.type == 'M' || field.type == 'G' || field.type == 'P' || field.type == 'W';
        bool binary = field.type == 'I' || field.type == 'Y' || field.type == 'T' || field.type == '0' ||
                      (field.type == 'B' && field.length == 8) || (memo && field.length == 4);
        if (binary) std::fill_n(record.begin() + field.offset, field.length, 0);
    }
    return record;
}

}  // namespace kx::db
