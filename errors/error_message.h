#pragma once
// The one-line text of an error and the form of a value in the report's variables section.

#include <string>

#include "platform/rt/error.h"
#include "platform/rt/value.h"

namespace kx::errors {

// "Error BASE/1081 Argument error: +", "(Error DOS 2) DBFCDX/1021 Open error: C:\\EMP\\X.DBF", ...
std::string ERRORMESSAGE(const rt::Error& oError);

// A text in double quotes, an object as "Clase: " + class, an array as "Longitud: " + its length in 4,
// anything else as CVALTOCHAR gives it. Secret values print as asterisks.
std::string CGETINFO(const rt::Value& uValue);

// The text that stands for a secret value.
inline constexpr std::string_view kSecretText = "********";

}  // namespace kx::errors
