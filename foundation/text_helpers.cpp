/*
 * Splits delimited texts into array pieces and passes menu texts through the translation hook,
 * which returns them unchanged.
 */
#include "foundation/text_helpers.h"

#include "platform/rt/array.h"

namespace kx::foundation {

rt::Value ASTR2ARRAY(std::string_view cText, std::string_view cDelim) {
    rt::Value pieces = rt::Value::newArray();
    if (!cDelim.empty()) {
        for (std::size_t at = cText.find(cDelim); at != std::string_view::npos; at = cText.find(cDelim)) {
            pieces.array().push(rt::Value::string(cText.substr(0, at)));
            cText.remove_prefix(at + 1);
        }
    }
    pieces.array().push(rt::Value::string(cText));
    return pieces;
}

std::string TRADUCE(std::string_view cText) {
    return std::string(cText);
}

std::string EVALTEXTOMENU(std::string_view cText) {
    return TRADUCE(cText);
}

}  // namespace kx::foundation
