#pragma once
// A hidden temporary file beside a target (".~kx<name>.<random>"), written and then renamed over the target
// so that the target is at every moment either its old self or the whole new file.
//
// Durability: putInPlace makes the file's bytes durable before the rename and the folder's names durable
// after it, so that a power cut leaves the old file or the whole new one under the target's name.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "platform/os/file.h"
#include "platform/os/win_error.h"

namespace kx::os {

class TemporaryFile {
  public:
    // Created with `mode` less the process's umask, as a new file of that mode would be, open for reading and
    // writing in the share mode asked for; check isOpen().
    TemporaryFile(const std::filesystem::path& target, mode_t mode, Share share = Share::Exclusive);
    // Erases the file unless it was put in place.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return file_.isOpen(); }
    // The reason the file could not be made (None once it is open).
    WinError openError() const { return openError_; }
    File& file() { return file_; }
    int descriptor() const { return file_.descriptor(); }
    // The name the target has on disk (links followed).
    const std::filesystem::path& target() const { return target_; }
    // Makes the written bytes durable, renames the file over the target (80 when `noReplace` and the target
    // exists) and makes the rename durable. The file stays open, now under the target's name.
    WinError putInPlace(bool noReplace = false);
    // Whether the rename was made (the folder's sync may still have failed).
    bool placed() const { return placed_; }

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    File file_;
    WinError openError_ = WinError::None;
    bool placed_ = false;
};

// Replaces a file's contents by `bytes` through a temporary file; a new file gets mode 0666 less the umask, a
// replaced one keeps its owner and permissions.
WinError replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Gives the temporary file the owner and permissions of the file it is to replace, when there is one.
WinError keepOwnerAndPermissions(int descriptor, const std::filesystem::path& replaced);

// Makes the names of a folder durable (after a file in it was made, renamed or erased).
WinError syncFolder(const std::filesystem::path& folder);

}  // namespace kx::os
