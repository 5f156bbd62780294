#pragma once
// A hidden temporary file beside a target (".~kx<name>.<random>"), written and then renamed over the target
// so that the target is at every moment either its old self or the whole new file.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "platform/os/win_error.h"

namespace kx::os {

class TemporaryFile {
  public:
    // Created with `mode` less the process's umask, as a new file of that mode would be; check descriptor().
    TemporaryFile(const std::filesystem::path& target, mode_t mode);
    // Erases the file unless it was put in place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }
    // Makes the written bytes durable, renames the file over the target (80 when `noReplace` and the target
    // exists) and makes the rename durable.
    WinError putInPlace(bool noReplace = false);

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int descriptor_ = -1;
};

// Replaces a file's contents by `bytes` through a temporary file; a new file gets mode 0666 less the umask, a
// replaced one keeps its owner and permissions.
WinError replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Gives the temporary file the owner and permissions of the file it is to replace, when there is one.
WinError keepOwnerAndPermissions(int descriptor, const std::filesystem::path& replaced);

}  // namespace kx::os
