#pragma once
#include <string>
#include <string_view>

namespace kx::app {

// `cPath` trimmed; when it is not empty and the current directory's text (Windows form) ends in a backslash,
// its last character is dropped.
std::string CURDIRKX(std::string_view cPath, std::string_view cCurrentDirectory);
// The same with the process's current directory.
std::string CURDIRKX(std::string_view cPath);

}  // namespace kx::app
