#pragma once
// The entries of a folder found without regard to case, as path resolution looks a name up when it is not
// spelt as on disk. A folder's names are listed once and kept while its change time (ctime, which nothing but
// the kernel sets) stays the same; a listing taken within a moment of the folder's last change is not kept,
// since a further change within the same tick of the file system's clock would not move that time.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/win_error.h"

namespace kx::os {

// The entry of `folder` equal to `name` (program text, code page 1252) without regard to case (the run
// time's case table; names on disk are UTF-8, or taken byte for byte when they are not): nullopt when none
// (or the folder cannot be listed), InvalidName when several are.
Result<std::optional<std::string>> entryIgnoringCase(const std::filesystem::path& folder,
                                                     const std::string& name);

}  // namespace kx::os
