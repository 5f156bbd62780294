/*
 * Formats pieces of script text: names quoted, literals escaped, indentation by nesting level and
 * lines commented out. It also gives the upper-case program name that scripts attach to, which
 * tests can override through one file-level setting.
 */
#include "testscript/script_text.h"

#include <algorithm>

#include "platform/os/startup.h"
#include "platform/rt/strings.h"
#include "platform/rt/text.h"

namespace kx::testscript {
namespace {

std::optional<std::string> programName;

}  // namespace

std::string scriptName(std::string_view text) {
    std::string name(rt::rtrim(text));
    // Example: "Edit 1  " trims to "Edit 1", which holds a blank, so it becomes 'Edit 1'; "Edit1"
    // stays bare.
    if (name.find_first_of(" ./") != std::string::npos) return "'" + name + "'";
    return name;
}

std::string literalText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\r' || c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string indent(int nNivel) {
    // Level 1 or below gives no blanks; level 3 gives 10.
    return std::string(5 * static_cast<std::size_t>(std::max(nNivel - 1, 0)), ' ');
}

std::string commentedOut(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(kCrLf, start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // A line already starting with an apostrophe after its leading blanks keeps its single
        // mark, and empty lines stay empty.
        if (!line.empty() && !rt::ltrim(line).starts_with('\'')) out += '\'';
        out += line;
        if (end == std::string_view::npos) break;
        out += kCrLf;
        start = end + 2;
    }
    return out;
}

std::string EXE() {
    return programName ? *programName : rt::upper(os::programFile().filename().string());
}

void setProgramNameForScripts(std::optional<std::string> name) {
    programName = std::move(name);
}

}  // namespace kx::testscript
