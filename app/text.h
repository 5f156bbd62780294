#pragma once
// The few text functions the updater needs on CP1252 bytes, until the run time offers its own.

#include <string>
#include <string_view>

namespace kx::app {

// Upper case by the Windows code page 1252 rules (accented letters included).
std::string upperEswin(std::string_view text);
// Without leading and trailing blanks.
std::string allTrim(std::string_view text);
// Every occurrence of `from` (not empty) replaced by `to`, scanning left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace kx::app
