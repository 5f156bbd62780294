/*
 * Turns any value into display text, choosing the form by the value's type.
 */
#include "foundation/value_text.h"

#include "platform/rt/dates.h"
#include "platform/rt/numbers.h"
#include "platform/rt/strings.h"

namespace kx::foundation {

std::string CVALTOCHAR(const rt::Value& uValue) {
    switch (uValue.type()) {
        case rt::Type::String:
            return uValue.string();
        case rt::Type::Date:
            return rt::dtoc(uValue.dayNumber());
        case rt::Type::Logical:
            return uValue.asLogical() ? ".t." : ".f.";
        case rt::Type::Number:
            // The number is turned into its displayed form, and the surrounding blanks are then
            // stripped, so 12 gives "12".
            return std::string(rt::alltrim(rt::str(uValue)));
        case rt::Type::Block:
            return "{|| ... }";
        case rt::Type::Array:
            return "{ ... }";
        case rt::Type::Object:
            return "Object";
        // Nil, and any type not listed, ends at the "" below.
        case rt::Type::Nil:
            break;
    }
    return "";
}

}  // namespace kx::foundation
