/*
 * Builds the one-line text of an error and the report's form of a single value; both return a new
 * string and keep no state.
 */
#include "errors/error_message.h"

#include "errors/report_numbers.h"
#include "foundation/value_text.h"
#include "platform/rt/array.h"
#include "platform/rt/object.h"
#include "platform/rt/text.h"

namespace kx::errors {

using namespace rt::literals;

std::string ERRORMESSAGE(const rt::Error& oError) {
    std::string text;
    // With no system code the prefix depends on severity: above 1 it is "Error ", otherwise the
    // warning word followed by a space. A nonzero code gives "(Error DOS n) " instead.
    if (oError.osCode == 0) {
        text = oError.severity > 1 ? "Error " : "Atención"_cp + " ";
    } else {
        text = "(Error DOS " + plainNumber(oError.osCode) + ") ";
    }
    text += oError.subSystem;
    text += "/" + plainNumber(oError.subCode);
    text += " " + oError.description;
    // A file name wins over the operation; with neither, the line ends at the description.
    if (!oError.fileName.empty()) {
        text += ": " + oError.fileName;
    } else if (!oError.operation.empty()) {
        text += ": " + oError.operation;
    }
    return text;
}

std::string CGETINFO(const rt::Value& uValue) {
    // The secret check comes before the type switch, so a secret text or array never shows its
    // contents.
    if (uValue.isSecret()) return std::string(kSecretText);
    switch (uValue.type()) {
        case rt::Type::String:
            return "\"" + std::string(uValue.text()) + "\"";
        case rt::Type::Object:
            return "Clase: " + uValue.object().className();
        case rt::Type::Array:
            // An array of 3 elements gives "Longitud:    3", the length right-aligned in 4.
            return "Longitud: " + rightAligned(static_cast<std::int64_t>(uValue.array().size()), 4);
        default:
            return foundation::CVALTOCHAR(uValue);
    }
}

}  // namespace kx::errors
