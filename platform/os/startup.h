#pragma once
// Facts of the running program that the start-up needs.

#include <cstddef>
#include <filesystem>

namespace kx::os {

// The program's own file (as the kernel knows it, links resolved) and the folder holding it.
std::filesystem::path programFile();
std::filesystem::path programFolder();
// The current folder when the process started, before anything changed it.
std::filesystem::path startFolder();

// Raises the limit of open files towards `wanted` (never above the hard limit, never lowering it) and returns
// the limit in force afterwards: the number of handles the program may count on.
std::size_t raiseHandleLimit(std::size_t wanted);

}  // namespace kx::os
