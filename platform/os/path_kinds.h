#pragma once
// The two kinds of path the program meets, as distinct types so that neither reaches an API of the other
// unconverted: a Linux path (UTF-8 bytes, as the command line, the environment and the desktop give it) and a
// Windows-form path (the program's code-page text, as the table engine and every routine of the program take
// it). A Linux path from outside is converted once, at the program's edge.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/os/win_error.h"

namespace kx::os {

class LinuxPath {
  public:
    explicit LinuxPath(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class WindowsPath {
  public:
    explicit WindowsPath(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// The Windows form of a Linux path, made absolute against the current folder; refused with InvalidName (123)
// when a component is not UTF-8 or holds a character the code page cannot hold, which no table, report or
// message of the program could carry.
Result<WindowsPath> toWindowsPath(const LinuxPath& path);

// The Linux path of a Windows-form path (see resolvePath).
Result<LinuxPath> toLinuxPath(const WindowsPath& path);

// A program's path argument in Windows form; when it cannot be converted, the message the program shows
// before it ends with exit code 1.
std::variant<WindowsPath, std::string> pathArgument(std::string_view argument);

}  // namespace kx::os
