#pragma once
// File copy that expands files compressed in the Windows LZ form ("SZDD": the 14-byte header, then LZSS with
// a 4096-byte window that starts as blanks) and copies any other file as it is. The target is written beside
// itself and put in place whole (as copyFile does).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/win_error.h"

namespace kx::os {

// Expands SZDD bytes to the size their header gives; nothing when they are not SZDD or end too early.
std::optional<std::string> expandSzdd(std::string_view compressed);

// Copies source to target (Windows-form paths), expanding an SZDD file; 80 when the target exists and
// `failIfExists`, 13 (invalid data) for an SZDD file cut short.
WinError lzCopyFile(std::string_view source, std::string_view target, bool failIfExists);

}  // namespace kx::os
