#pragma once
// Validators of edit fields: false keeps the focus in the field, after telling the user why.

#include <optional>
#include <string>

#include "platform/rt/value.h"

namespace kx::foundation {

// False, after a stop box titled "Valor no Aceptado", when uValue is empty (blank text, zero, empty date,
// false, nothing, empty array).
bool LNOTEMPTY(const rt::Value& uValue, std::optional<std::string> cMsg = {});

}  // namespace kx::foundation
