/*
 * Keeps one process-wide table from upper-case drive letter to a lexically normalized Linux
 * folder, seeded with C mapped to "/", and guarded by a single mutex that every function takes for
 * its whole body. Letters are upper-cased on the way in, so 'd' and 'D' name one entry.
 * driveHolding compares a path against each mapped folder by whole components and keeps the
 * longest match.
 */
#include "platform/os/drives.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "platform/rt/text.h"

namespace kx::os {
namespace {

std::mutex driveMutex;
std::map<char, std::filesystem::path> roots = {{'C', "/"}};

char upperLetter(char letter) {
    return static_cast<char>(rt::upperChar(static_cast<unsigned char>(letter)));
}

// Whether `folder` is `path` or one of its ancestors, comparing whole components.
bool holds(const std::filesystem::path& folder, const std::filesystem::path& path) {
    auto folderEnd = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first;
    // A folder stored with a trailing separator ends in an empty component: "/data/" against
    // "/data/x" stops at "" versus "x", the last folder component, and still holds. "/dat" against
    // "/data" fails at "dat" versus "data".
    return folderEnd == folder.end() || (std::next(folderEnd) == folder.end() && folderEnd->empty());
}

}  // namespace

void setDriveRoot(char letter, const std::filesystem::path& root) {
    std::lock_guard lock(driveMutex);
    if (root.empty()) {
        roots.erase(upperLetter(letter));
    } else {
        // Stored normalized, so the component comparison in driveHolding needs no further
        // cleaning.
        roots[upperLetter(letter)] = root.lexically_normal();
    }
}

std::optional<std::filesystem::path> driveRoot(char letter) {
    std::lock_guard lock(driveMutex);
    auto found = roots.find(upperLetter(letter));
    if (found == roots.end()) return std::nullopt;
    return found->second;
}

std::map<char, std::filesystem::path> driveRoots() {
    std::lock_guard lock(driveMutex);
    return roots;
}

std::optional<char> driveHolding(const std::filesystem::path& path) {
    std::lock_guard lock(driveMutex);
    std::optional<char> best;
    std::size_t bestLength = 0;
    auto normal = path.lexically_normal();
    for (const auto& [letter, root] : roots) {
        // The longest native text wins, and a tie keeps the lower letter. Example: C "/" (1) and D
        // "/mnt/d" (6) both hold "/mnt/d/x", so D is chosen.
        auto length = root.native().size();
        if (holds(root, normal) && (!best || length > bestLength)) {
            best = letter;
            bestLength = length;
        }
    }
    return best;
}

}  // namespace kx::os
