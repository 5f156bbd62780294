#pragma once
// Splitting delimited texts and the translation hook of menu and report-tree texts.

#include <string>
#include <string_view>

#include "platform/rt/value.h"

namespace kx::foundation {

// The pieces of cText cut at every cDelim, empty pieces kept, the part after the last delimiter always added.
// Each cut resumes one character after the delimiter's start: the delimiter is meant to be one character.
rt::Value ASTR2ARRAY(std::string_view cText, std::string_view cDelim = ",");
// The translation hook: the text unchanged.
std::string TRADUCE(std::string_view cText);
// A menu prompt read from a menu table, through the translation hook.
std::string EVALTEXTOMENU(std::string_view cText);

}  // namespace kx::foundation
