#pragma once
// Pieces of the test tool's script language as the generator writes them.

#include <optional>
#include <string>
#include <string_view>

namespace kx::testscript {

inline constexpr char kCrLf[] = "\r\n";

// A name or caption as a reference: without trailing blanks, in single quotes when it holds a blank, "."
// or "/".
std::string scriptName(std::string_view text);
// A text inside a double-quoted literal: quotation marks doubled, line breaks as blanks.
std::string literalText(std::string_view text);
// The blanks that indent an item of level nNivel: five a level past the first.
std::string indent(int nNivel);
// Every non-empty line that is not already a comment, commented out.
std::string commentedOut(std::string_view text);
// The program's file name in upper case, as scripts attach to it.
std::string EXE();
// Tests: the program name EXE answers (nothing: the running program's).
void setProgramNameForScripts(std::optional<std::string> name);

}  // namespace kx::testscript
