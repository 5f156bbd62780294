#pragma once
// One line on standard error for what this library could not do and tells nobody else: a panel that did not
// take a record, a request that was not sent, a help file that would not open.

#include <string_view>

namespace kx::shell {

void LogLine(std::string_view cText);

}  // namespace kx::shell
