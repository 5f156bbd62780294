#pragma once
// MSGGET: a small question for one value, in a modal dialog with its prompt, a field for a copy of the
// value and "&A".

#include <string>

#include "platform/rt/value.h"

namespace kx::ui {

// True when "&A" was pressed; uValue then holds the edited copy.
bool MSGGET(const std::string& cTitle, const std::string& cPrompt, rt::Value& uValue);

}  // namespace kx::ui
