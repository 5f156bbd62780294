#include "platform/db/row_copier.h"

#include <algorithm>

#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"

namespace kx::db {
namespace {

enum class Kind { Text, Number, Date, Logical, Other };

constexpr std::uint8_t kNullable = 0x02;  // the field has a null bit in _NullFlags

Kind kindOf(const FieldDescriptor& field) {
    switch (field.type) {
        case 'C':
        case 'V':
        case 'M':
            return Kind::Text;
        case 'N':
        case 'F':
        case 'I':
        case 'B':
        case 'Y':
            return field.isMemo() ? Kind::Other : Kind::Number;
        case 'D':
        case 'T':
            return Kind::Date;
        case 'L':
            return Kind::Logical;
        default:
            return Kind::Other;
    }
}

// Numbers whose digits the engine reads and writes exactly (see RecordCodec): right-aligned, a minus only
// before a value that is not zero, no leading zeros, the field's decimals after the point.
constexpr int kExactDigits = 14;

bool isDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

bool writtenAsNumber(const FieldDescriptor& field, const std::uint8_t* bytes) {
    const int length = field.length, decimals = field.decimals;
    if (decimals > 0 && decimals + 1 >= length) return false;
    int at = 0;
    while (at < length && bytes[at] == ' ')
        ++at;
    const bool negative = at < length && bytes[at] == '-';
    if (negative) ++at;
    const int integerEnd = length - (decimals > 0 ? decimals + 1 : 0);
    const int integerDigits = integerEnd - at;
    if (integerDigits < 1 || integerDigits + decimals > kExactDigits) return false;
    if (integerDigits > 1 && bytes[at] == '0') return false;
    if (decimals > 0 && bytes[integerEnd] != '.') return false;
    bool zero = true;
    for (int i = at; i < length; ++i) {
        if (i == integerEnd) continue;
        if (!isDigit(bytes[i])) return false;
        zero = zero && bytes[i] == '0';
    }
    return !(negative && zero);
}

bool writtenAsDate(const std::uint8_t* bytes) {
    if (!std::all_of(bytes, bytes + 8, isDigit)) return false;
    auto number = [&](int from, int to) {
        int value = 0;
        for (int i = from; i < to; ++i)
            value = value * 10 + (bytes[i] - '0');
        return value;
    };
    return rt::dayNumber(number(0, 4), number(4, 6), number(6, 8)) != 0;
}

// Whether converting the field's bytes into a field of the same definition would write them unchanged.
bool rewrittenUnchanged(const FieldDescriptor& field, const std::uint8_t* bytes) {
    switch (field.type) {
        case 'C':
            return true;
        case 'L':
            return *bytes == 'T' || *bytes == 'F';
        case 'N':
        case 'F':
            return writtenAsNumber(field, bytes);
        case 'D':
            return field.length == 8 && writtenAsDate(bytes);
        default:
            return false;
    }
}

bool sameDescriptors(const TableLayout& a, const TableLayout& b) {
    return a.recordLength == b.recordLength &&
           std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(),
                      [](const FieldDescriptor& x, const FieldDescriptor& y) {
                          return x.name == y.name && x.type == y.type && x.length == y.length &&
                                 x.decimals == y.decimals && x.offset == y.offset && x.flags == y.flags;
                      });
}

}  // namespace

std::optional<FieldValue> convertValue(const FieldDescriptor& from, const FieldValue& value,
                                       const FieldDescriptor& to) {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (auto stamp = std::get_if<DateTime>(&value)) return convertValue(from, Date{stamp->julianDay}, to);
    Kind source = kindOf(from), target = kindOf(to);
    if (source == target || target == Kind::Other)
        return source == target ? std::optional(value) : std::nullopt;
    if (target == Kind::Text) {
        if (auto number = std::get_if<double>(&value)) {
            return rt::str(rt::Value::decimal(*number, from.decimals), from.length, from.decimals);
        }
        if (auto date = std::get_if<Date>(&value)) return rt::dtos(date->julianDay);
        if (auto flag = std::get_if<bool>(&value)) return std::string(*flag ? "T" : "F");
        return std::nullopt;
    }
    auto text = std::get_if<std::string>(&value);
    if (!text) return std::nullopt;
    std::string trimmed(rt::alltrim(*text));
    switch (target) {
        case Kind::Number:
            return rt::val(trimmed).asDouble();
        case Kind::Date: {
            std::int32_t day = trimmed.size() == 8 ? rt::stod(trimmed) : 0;
            return Date{day ? day : rt::ctod(trimmed)};
        }
        case Kind::Logical:
            return !trimmed.empty() && std::string_view("TtYy").find(trimmed[0]) != std::string_view::npos;
        default:
            return std::nullopt;
    }
}

RowCopier::RowCopier(TableFile& source, Table& target)
    : source_(source), target_(target), same_(sameDescriptors(source.layout(), target.file().layout())) {
    for (std::size_t i = 0; i < target.file().fieldCount(); ++i) {
        const FieldDescriptor& field = target.file().field(i);
        if (field.isSystem()) continue;
        auto match = source.fieldIndex(field.name);
        if (!match) continue;
        const FieldDescriptor& from = source.field(*match);
        bool asBytes = std::string_view("CLNFD").find(char(field.type)) != std::string_view::npos &&
                       from.type == field.type && from.length == field.length &&
                       from.decimals == field.decimals && !(from.flags & kNullable) &&
                       !(field.flags & kNullable);
        pairs_.push_back({*match, i, asBytes});
        if (field.isMemo()) memoFields_.push_back(i);
    }
}

Record RowCopier::copy(const Record& sourceImage) {
    Record image;
    if (same_) {
        image = sourceImage;
        // Memo pointers name blocks of the source's memo file: each text is written again to the target's.
        for (std::size_t field : memoFields_) {
            FieldValue text = source_.value(sourceImage, field);
            target_.setValue(image, field, MemoRef{0});
            target_.setValue(image, field, text);
        }
        return image;
    }
    image = target_.file().blankRecord();
    image[0] = sourceImage[0];
    for (const Pair& pair : pairs_) {
        const FieldDescriptor& from = source_.field(pair.source);
        const FieldDescriptor& to = target_.file().field(pair.target);
        const std::uint8_t* bytes = sourceImage.data() + from.offset;
        if (pair.asBytes && rewrittenUnchanged(to, bytes)) {
            std::copy_n(bytes, to.length, image.begin() + to.offset);
            continue;
        }
        if (auto value = convertValue(from, source_.value(sourceImage, pair.source), to)) {
            target_.setValue(image, pair.target, *value);
        }
    }
    return image;
}

}  // namespace kx::db
