/*
 * Converts between the user font's description array and kit fonts. DialogFontArray supplies the
 * value for any element that is missing or of the wrong type, both in FontFromArray and in
 * MAKEARRAY. OUSERFONT stores a description among the look settings and makes a font from the
 * stored one. MAKEARRAY builds a description from a table row, with both sizes made negative.
 */
#include "looks/user_font.h"

#include <cmath>

#include "foundation/dialog_font.h"
#include "looks/alias_fields.h"
#include "looks/look_settings.h"
#include "platform/kit/font.h"
#include "platform/rt/array.h"
#include "platform/rt/strings.h"

namespace kx::looks {
namespace {

using rt::Value;

// 0 stays 0, without a sign.
Value negativeSize(const Value& size) {
    // A value that is not a number passes unchanged, so a non-numeric field keeps its value and
    // type.
    if (!size.isNumber()) return size;
    if (size.isInteger()) return Value::integer(-std::llabs(size.asInteger()));
    const double magnitude = std::fabs(size.asDouble());
    // A decimal keeps its count of decimals: 2.5 gives -2.5, and 0.0 gives 0.0, never -0.0.
    return Value::decimal(magnitude == 0 ? 0.0 : -magnitude, size.decimals());
}

Value positiveSize(const Value& size) {
    if (size.isInteger()) return Value::integer(std::llabs(size.asInteger()));
    return Value::decimal(std::fabs(size.asDouble()), size.decimals());
}

const Value& elementOf(const Value& aFont, std::size_t n) {
    static const Value none;
    // Elements count from 1. An index beyond the array, or a value that is not an array, gives the
    // shared nil.
    if (!aFont.isArray() || aFont.array().size() < n) return none;
    return aFont.array().at(n);
}

bool negative(const Value& size) {
    return size.isNumber() && size.asDouble() < 0;
}

}  // namespace

Value DialogFontArray() {
    return Value::arrayOf({Value::string(foundation::CFONTNAME()), Value::integer(foundation::NFONTVSIZE()),
                           Value::integer(foundation::NFONTHSIZE()), Value::logical(false),
                           Value::logical(false)});
}

std::shared_ptr<kit::TFont> FontFromArray(const Value& aFont) {
    const Value fallback = DialogFontArray();
    auto part = [&](std::size_t n, rt::Type type) -> const Value& {
        const Value& given = elementOf(aFont, n);
        // An element of the wrong type takes the dialog font's element at the same position. For
        // example, a text at position 2 becomes NFONTVSIZE().
        return given.type() == type ? given : fallback.array().at(n);
    };
    return kit::TFont::New(std::string(rt::rtrim(part(1, rt::Type::String).text())),
                           int(std::lround(part(2, rt::Type::Number).asDouble())),
                           int(std::lround(part(3, rt::Type::Number).asDouble())),
                           part(4, rt::Type::Logical).asLogical(), part(5, rt::Type::Logical).asLogical());
}

std::shared_ptr<kit::TFont> OUSERFONT(const Value& aFont, bool lCreate) {
    Value& stored = StoredUserFont();
    if (aFont.isArray()) stored = aFont;
    if (!lCreate) return nullptr;
    // Before any description is stored, the font is made from the dialog font, and nothing is
    // stored.
    if (!stored.isArray()) return FontFromArray(DialogFontArray());
    rt::Array& font = stored.array();
    // Both sizes must be negative to be flipped. {face, -8, 12} stays as it is, and the font gets
    // -8 and 12.
    if (font.size() >= 3 && negative(font.at(2)) && negative(font.at(3))) {
        font.at(2) = positiveSize(font.at(2));
        font.at(3) = positiveSize(font.at(3));
    }
    return FontFromArray(stored);
}

Value MAKEARRAY(std::string_view cAlias) {
    const Value fallback = DialogFontArray();
    auto field = [&](std::string_view cField, std::size_t n) {
        Value value = FieldOf(cAlias, cField);
        // A nil field, including one the table lacks, takes the dialog font's element at position
        // n.
        return value.isNil() ? fallback.array().at(n) : value;
    };
    const Value face = field("cFaceName", 1);
    return Value::arrayOf({Value::string(face.isString() ? rt::rtrim(face.text()) : ""),
                           negativeSize(field("nWidth", 2)), negativeSize(field("nHeight", 3)),
                           field("lBold", 4), field("lItalic", 5)});
}

}  // namespace kx::looks
