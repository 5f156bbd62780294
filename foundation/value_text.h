#pragma once
// Any value as display text; every message box, report and grid passes what it shows through it.

#include <string>

#include "platform/rt/value.h"

namespace kx::foundation {

// Texts unchanged, dates under the date format in force, logicals ".t."/".f.", numbers as displayed without
// surrounding blanks, "{|| ... }" for a block, "{ ... }" for an array, "Object" for an object, "" otherwise.
std::string CVALTOCHAR(const rt::Value& uValue);

}  // namespace kx::foundation
