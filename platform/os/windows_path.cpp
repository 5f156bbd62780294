/*
 * Turns Windows-form paths into Linux paths and back. resolvePath first calls startOf, which
 * consumes any drive prefix and picks the root plus the current folder's components.
 * appendComponents then folds "." and "..", drops trailing dots and blanks, and refuses bad names.
 * Each component is then matched on disk through findEntry until one matches nothing.
 * windowsPathFromLinux goes the other way through driveHolding, and samePlace resolves two paths
 * and compares them by device and inode.
 */
#include "platform/os/windows_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/os/drives.h"
#include "platform/os/file_name_text.h"
#include "platform/os/folder_names.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isRefusedInName(unsigned char c) {
    return c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
}

// A component below the drive's folder: the caller's text, or a name taken from disk (the current folder).
struct Component {
    std::string name;
    // Components taken from disk are appended as they stand, without case matching or text
    // conversion.
    bool onDisk = false;
};

struct Start {
    fs::path root;
    std::vector<Component> components;
};

fs::path currentFolder() {
    std::error_code ignored;
    // A failure gives an empty path.
    return fs::current_path(ignored);
}

// The current folder as a drive's folder and the components below it.
Start startAtCurrentFolder() {
    fs::path current = currentFolder();
    auto letter = driveHolding(current);
    // When no drive holds the current folder, the root is "/" and every part of the current folder
    // becomes a component.
    Start start{letter ? *driveRoot(*letter) : fs::path("/"), {}};
    // With a drive folder of /srv/c and a current folder of /srv/c/work/x, the components are
    // "work" and "x".
    for (const auto& part : current.lexically_normal().lexically_relative(start.root)) {
        if (!part.empty() && part != ".") start.components.push_back({part.native(), true});
    }
    return start;
}

fs::path currentDriveRoot() {
    return startAtCurrentFolder().root;
}

// Where a path starts, and the text after its drive and leading separators has to be appended to.
Result<Start> startOf(std::string_view& path) {
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        auto root = driveRoot(path[0]);
        if (!root) return WinError::PathNotFound;
        path.remove_prefix(2);
        // "C:name" is relative to the current folder only when the current folder lies on that
        // drive; otherwise it starts at the drive's folder.
        if (path.empty() || !isSeparator(path.front())) {
            Start current = startAtCurrentFolder();
            if (current.root == *root) return current;
        }
        return Start{*root, {}};
    }
    // A leading double separator is a network path, which is refused.
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) return WinError::PathNotFound;
    if (!path.empty() && isSeparator(path.front())) return Start{currentDriveRoot(), {}};
    return startAtCurrentFolder();
}

// Windows drops the dots and blanks that end a component.
std::string withoutTrailingDots(std::string name) {
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    return name;
}

// Appends the components of `path` to `start`, folding "." and ".." as text.
WinError appendComponents(std::string_view path, Start& start) {
    while (!path.empty()) {
        auto end = std::find_if(path.begin(), path.end(), isSeparator);
        std::string name(path.begin(), end);
        path.remove_prefix(end - path.begin());
        // Repeated separators leave empty names, which are skipped below.
        if (!path.empty()) path.remove_prefix(1);
        if (name == "..") {
            // ".." at the drive's folder is dropped, so a path never climbs above it.
            if (!start.components.empty()) start.components.pop_back();
            continue;
        }
        name = withoutTrailingDots(std::move(name));
        // "." and a name of only dots and blanks become empty here and are skipped.
        if (name.empty()) continue;
        if (std::any_of(name.begin(), name.end(), [](char c) { return isRefusedInName(c); }))
            return WinError::InvalidName;
        start.components.push_back({std::move(name), false});
    }
    return WinError::None;
}

bool entryExists(const fs::path& path) {
    struct stat facts {};
    // lstat also counts a link whose target is missing as an existing entry.
    return ::lstat(path.c_str(), &facts) == 0;
}

// The entry of `folder` named `name` (program text): the exact name, else the one that differs only in case.
// nullopt when nothing matches; InvalidName when several do.
Result<std::optional<std::string>> findEntry(const fs::path& folder, const std::string& name) {
    std::string exact = rt::toUtf8(name);
    if (entryExists(folder / exact)) return std::optional<std::string>(exact);
    return entryIgnoringCase(folder, name);
}

}  // namespace

Result<fs::path> resolvePath(std::string_view windowsPath) {
    // A NUL would cut the name short once it reaches the system calls.
    if (windowsPath.find('\0') != std::string_view::npos) return WinError::InvalidName;
    auto start = startOf(windowsPath);
    if (!start) return start.error();
    if (auto error = appendComponents(windowsPath, *start); error != WinError::None) return error;
    fs::path path = start->root;
    bool matching = true;
    for (const auto& component : start->components) {
        if (component.onDisk) {
            path /= component.name;
            continue;
        }
        std::optional<std::string> entry;
        if (matching) {
            auto found = findEntry(path, component.name);
            if (!found) return found.error();
            entry = *found;
        }
        // Once a component matches nothing, nothing below it can exist, so later components are
        // not looked up and keep the caller's case.
        matching = entry.has_value();
        path /= entry ? *entry : rt::toUtf8(component.name);
    }
    return path;
}

std::string leafName(std::string_view windowsPath) {
    auto separator = windowsPath.find_last_of("\\/");
    // In "C:file" the leaf starts after the colon.
    if (separator == std::string_view::npos && windowsPath.size() >= 2 && windowsPath[1] == ':')
        separator = 1;
    std::string_view leaf =
        separator == std::string_view::npos ? windowsPath : windowsPath.substr(separator + 1);
    // "C:\dir\name. " gives "name", and a path ending in a separator gives "".
    return leaf == ".." ? std::string() : withoutTrailingDots(std::string(leaf));
}

bool staysInside(const fs::path& path, const fs::path& folder) {
    fs::path normalPath = path.lexically_normal();
    fs::path normalFolder = folder.lexically_normal();
    // An absolute path and a relative one never count as inside each other.
    if (normalPath.is_absolute() != normalFolder.is_absolute()) return false;
    auto pathAt = normalPath.begin();
    for (const auto& part : normalFolder) {
        // A trailing separator on the folder ends its parts with an empty one.
        if (part.empty()) break;
        if (pathAt == normalPath.end() || *pathAt != part) return false;
        ++pathAt;
    }
    // Components are compared whole, so "/srv/database" does not lie inside "/srv/data"; a
    // leftover that starts with ".." leaves the folder.
    return pathAt == normalPath.end() || *pathAt != "..";
}

std::string windowsPathFromLinux(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    auto letter = driveHolding(normal);
    std::string text;
    fs::path below = normal;
    if (letter) {
        text = std::string(1, *letter) + ":";
        below = normal.lexically_relative(*driveRoot(*letter));
    }
    for (const auto& part : below) {
        if (part.empty() || part == "." || part == "/") continue;
        text += '\\';
        text += textFromUtf8(part.native());
    }
    // The drive's folder itself gives "C:\" rather than "C:"; a path on no drive gives "\tmp\a"
    // for "/tmp/a".
    if (letter && text.size() == 2) text += '\\';
    return text;
}

bool samePlace(std::string_view left, std::string_view right) {
    auto leftPath = resolvePath(left);
    auto rightPath = resolvePath(right);
    if (!leftPath || !rightPath) return false;
    struct stat leftFacts {};
    struct stat rightFacts {};
    // The same device and inode mean the same file, whatever links, case or separators were used
    // to reach it.
    if (::stat(leftPath->c_str(), &leftFacts) == 0 && ::stat(rightPath->c_str(), &rightFacts) == 0)
        return leftFacts.st_dev == rightFacts.st_dev && leftFacts.st_ino == rightFacts.st_ino;
    std::error_code ignored;
    // When either entry is missing, their weakly canonical forms are compared instead.
    return fs::weakly_canonical(*leftPath, ignored) == fs::weakly_canonical(*rightPath, ignored);
}

}  // namespace kx::os
