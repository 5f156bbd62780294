#pragma once
// What a command line (a reader such as pdftotext or pdfinfo, with arguments of the test's own) prints on
// standard output.

#include <cstdio>
#include <string>

namespace kxtest {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

}  // namespace kxtest
