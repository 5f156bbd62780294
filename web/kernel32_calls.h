#pragma once
// The "Kernel32" functions the HTML output declares and calls by name (the foundation's call-by-name road):
// each yields nothing, after the alert, when the library cannot be loaded.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::web {

inline constexpr std::int64_t kInvalidHandle = -1;

// CreateDirectoryA: true when the folder was created (only its last level).
std::optional<bool> CREATEDIRECTORY(std::string_view cPath, std::int64_t nSecurity = 0);
// CreateFileA: the handle, -1 on failure.
std::optional<std::int64_t> CREATEFILE(std::string_view cName, std::int64_t nAccess, std::int64_t nShare,
                                       std::int64_t nSecurity, std::int64_t nCreation, std::int64_t nFlags,
                                       std::int64_t nTemplate);
std::optional<bool> CLOSEHANDLE(std::int64_t nHandle);
std::optional<bool> DELETEFILE(std::string_view cName);
// MoveFileA: fails when cTo exists.
std::optional<bool> MOVEFILE(std::string_view cFrom, std::string_view cTo);

}  // namespace kx::web
