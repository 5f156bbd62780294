#pragma once
// The "Kernel32" functions the program declares and calls by name, through the OS layer's call-by-name
// table. When the library cannot be loaded an alert shows the OS layer's "Error code: ... loading ..." text
// and the call yields nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/native_calls.h"

namespace kx::foundation {

// Calls a "Kernel32" export by name: its numeric result, or nothing (after the alert) when the library
// cannot be loaded. Text arguments the function rewrites come back in `arguments`.
std::optional<std::int64_t> callKernel32(std::string_view exportName,
                                         std::vector<os::NativeValue>& arguments);

// GetCurrentDirectoryA: fills cBuf (passed by reference) and returns the length.
std::optional<std::int64_t> GETCURRENTDIRECTORY(std::int64_t nLen, std::string& cBuf);
// SetCurrentDirectoryA: the Windows result (non-zero when done).
std::optional<std::int64_t> SETCURRENTDIRECTORY(std::string_view cDir);

}  // namespace kx::foundation
