#pragma once
// The report is one text of CR LF lines.

#include <string>
#include <string_view>

namespace kx::errors {

inline void addLine(std::string& report, std::string_view line = {}) {
    report += line;
    report += "\r\n";
}

}  // namespace kx::errors
