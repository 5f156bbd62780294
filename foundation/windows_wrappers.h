#pragma once
// Thin wrappers over the system calls the start-up and the updater need.

#include <string>
#include <string_view>

namespace kx::foundation {

// Copies a file, replacing an existing target; true when the copy succeeded.
bool KXCOPYFILE(std::string_view cSource, std::string_view cTarget);
// The short form of a path; "" when there is none or it does not fit the 260-byte buffer.
std::string PATHCORTO(std::string_view cPath);
// PATHCORTO without surrounding blanks.
std::string GETPATHSHORT(std::string_view c);

}  // namespace kx::foundation
