#pragma once
// The copy behind copyFile and the cross-file-system move, on resolved Linux paths.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/os/file.h"
#include "platform/os/temporary_file.h"
#include "platform/os/win_error.h"

namespace kx::os {

// Copies `source` over `target` through a temporary file renamed into place (see copyFile).
WinError copyFileResolved(const std::filesystem::path& source, const std::filesystem::path& target,
                          bool failIfExists);

// A copy of a file written beside its target and not yet in its place, for callers that replace several files
// in an order of their own: the copy has the target's owner and rights (a new one the source's mode) and the
// source's time of last write; the target, when present, is held exclusively until the copy replaces it.
struct StagedCopy {
    std::unique_ptr<TemporaryFile> copy;
    std::optional<File> heldTarget;
    // Renames the copy over the target durably (80 when `noReplace` and the target exists); the copy's file
    // stays open, now under the target's name.
    WinError putInPlace(bool noReplace = false);
};
// Stages the copy; `adjust` may change the copy's bytes before it takes the source's time of last write.
Result<StagedCopy> stageCopy(const std::filesystem::path& source, const std::filesystem::path& target,
                             const std::function<WinError(File&)>& adjust = {});

}  // namespace kx::os
