/*
 * Builds target record images from source records for a row copy. The constructor pairs each
 * non-system target field with the source field of the same name and registers the pair with a
 * FieldCopier. copy() works in one of two ways. When both layouts match field for field, it takes
 * the image whole and rewrites only the memo texts through the target Table. Otherwise it starts
 * from a blank target image and lets the FieldCopier move what it can as bytes. The pairs it
 * declines are converted value by value through convertValue.
 */
#include "platform/db/row_copier.h"

#include <algorithm>

#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"

namespace kx::db {
namespace {

enum class Kind { Text, Number, Date, Logical, Other };

// Sorts field types into the kinds convertValue converts between. A numeric type letter whose
// descriptor is a memo counts as Other, so it converts to no other kind.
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

// Identical means the same record length and, pair by pair in order, the same name, type, length,
// decimals, offset and flags. The four-iterator std::equal also fails when the field counts
// differ.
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
    // A null value gives nothing, so the target field stays blank. A DateTime is cut to its Julian
    // day and converted as a Date, so its time of day is lost.
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (auto stamp = std::get_if<DateTime>(&value)) return convertValue(from, Date{stamp->julianDay}, to);
    Kind source = kindOf(from), target = kindOf(to);
    // Equal kinds pass the value through unchanged; any kind going into Other gives nothing.
    if (source == target || target == Kind::Other)
        return source == target ? std::optional(value) : std::nullopt;
    if (target == Kind::Text) {
        if (auto number = std::get_if<double>(&value)) {
            // The number is formatted at the source field's width and decimals, not the target's.
            return rt::str(rt::Value::decimal(*number, from.decimals), from.length, from.decimals);
        }
        if (auto date = std::get_if<Date>(&value)) return rt::dtos(date->julianDay);
        if (auto flag = std::get_if<bool>(&value)) return std::string(*flag ? "T" : "F");
        return std::nullopt;
    }
    // From here the target is Number, Date or Logical, and only a text source converts; a number
    // going into a date field, for instance, gives nothing.
    auto text = std::get_if<std::string>(&value);
    if (!text) return std::nullopt;
    std::string trimmed(rt::alltrim(*text));
    switch (target) {
        case Kind::Number:
            return rt::val(trimmed).asDouble();
        case Kind::Date: {
            // An eight-character text is tried first in DToS form. When that gives day 0, or the
            // length differs, CToD reads the text under the current date settings.
            std::int32_t day = trimmed.size() == 8 ? rt::stod(trimmed) : 0;
            return Date{day ? day : rt::ctod(trimmed)};
        }
        case Kind::Logical:
            // Only a trimmed text starting with T, t, Y or y is true; an empty text is false.
            return !trimmed.empty() && std::string_view("TtYy").find(trimmed[0]) != std::string_view::npos;
        default:
            return std::nullopt;
    }
}

// Walks the target's fields in order, so pairs_ and memoFields_ follow the target's order. A
// target field with no same-named source field stays blank. Each pair is registered under its
// position in pairs_, and that position is what declined_ reports back.
RowCopier::RowCopier(TableFile& source, Table& target)
    : source_(source),
      target_(target),
      blank_(target.file().blankRecord()),
      same_(sameDescriptors(source.layout(), target.file().layout())) {
    for (std::size_t i = 0; i < target.file().fieldCount(); ++i) {
        const FieldDescriptor& field = target.file().field(i);
        if (field.isSystem()) continue;
        auto match = source.fieldIndex(field.name);
        if (!match) continue;
        fields_.add(source.field(*match), field, pairs_.size());
        pairs_.push_back({*match, i});
        if (field.isMemo()) memoFields_.push_back(i);
    }
}

// Setting MemoRef{0} before the text keeps the copied pointer, which names a block of the source's
// memo file, from being taken as a block of the target's.
const Record& RowCopier::copy(const Record& sourceImage) {
    if (same_) {
        image_ = sourceImage;
        // Memo pointers name blocks of the source's memo file: each text is written again to the target's.
        for (std::size_t field : memoFields_) {
            FieldValue text = source_.value(sourceImage, field);
            target_.setValue(image_, field, MemoRef{0});
            target_.setValue(image_, field, text);
        }
        return image_;
    }
    // Byte 0 holds the deleted flag, so the source's flag carries over onto the blank image.
    image_ = blank_;
    image_[0] = sourceImage[0];
    declined_.clear();
    // FieldCopier moves as bytes the pairs it can and appends the positions of the others to
    // declined_.
    fields_.copy(sourceImage.data(), image_.data(), declined_);
    // The rest in the order of the target's fields, as before: memo texts are written in that order, and a
    // value that does not fit raises for the first such field.
    std::sort(declined_.begin(), declined_.end());
    for (std::size_t declined : declined_) {
        const Pair& pair = pairs_[declined];
        const FieldDescriptor& to = target_.file().field(pair.target);
        // A conversion that gives nothing leaves the field as it was in the blank image.
        if (auto value =
                convertValue(source_.field(pair.source), source_.value(sourceImage, pair.source), to))
            target_.setValue(image_, pair.target, *value);
    }
    return image_;
}

}  // namespace kx::db
