#pragma once
// Paths in Windows form over the Linux file system.
//
// "\" and "/" both separate components and repeated separators count as one; "X:" selects the folder mapped
// to the drive letter (see drives.h); a path without a letter starts at the current folder, or at the current
// drive's folder when it starts with a separator. "." and ".." are folded as text, as Windows does, and never
// climb above the drive's folder; trailing dots and blanks of a component are dropped. Each component names
// the entry of exactly that name when there is one, otherwise the one entry whose name differs only in case;
// two such entries make the path ambiguous, which is an error rather than a guess. From the first component
// that matches nothing on, the caller's text is kept, so a file created through the path keeps the caller's
// case. Paths are the program's text (code-page bytes); names on disk are UTF-8 (see file_name_text.h).

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/os/win_error.h"

namespace kx::os {

// The Linux path for a Windows-form path, whether it exists or is to be created. Fails with InvalidName for
// characters Windows refuses in names (< > : " | ? * and control characters) or an ambiguous component, and
// with PathNotFound for an unmapped drive letter or a network path.
Result<std::filesystem::path> resolvePath(std::string_view windowsPath);

// The last component as the caller wrote it (trailing dots and blanks dropped); "" when the path ends in a
// separator or "..".
std::string leafName(std::string_view windowsPath);

// Whether `path` is `folder` or lies below it, after folding "." and "..": a caller that built a path from
// data (a company code, a title) checks with this that the data did not lead it elsewhere.
bool staysInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// The Windows form ("C:\dir\file") of a Linux path, through the drive whose folder holds it.
std::string windowsPathFromLinux(const std::filesystem::path& path);

// Whether two Windows-form paths name the same file or folder, through case, separators and links.
bool samePlace(std::string_view left, std::string_view right);

}  // namespace kx::os
