#pragma once
// One output file written beside its target and renamed over it when complete, so that a target is never
// left half written and a dropped document replaces nothing.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/temporary_file.h"
#include "platform/os/win_error.h"

namespace kx::print {

class FileTarget {
  public:
    explicit FileTarget(std::filesystem::path target);
    bool Ok() const { return error_ == os::WinError::None; }
    os::WinError Error() const { return error_; }
    const std::filesystem::path& Target() const { return target_; }
    int Descriptor() const { return temporary_ ? temporary_->descriptor() : -1; }
    // Appends bytes; a failure is kept and reported by Error().
    bool Write(std::string_view bytes);
    // Puts the written file in place of the target.
    bool Commit();
    // Erases what was written; the target stays as it was.
    void Discard() { temporary_.reset(); }

  private:
    std::filesystem::path target_;
    std::unique_ptr<os::TemporaryFile> temporary_;
    os::WinError error_ = os::WinError::None;
};

// What the user is told when a target cannot be written.
std::string CannotWriteText(const std::filesystem::path& target, os::WinError error);

}  // namespace kx::print
