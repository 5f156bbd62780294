/*
 * Keeps one file per top-level window in the rendezvous folder so the user's processes can list
 * each other's windows. publishWindow writes a three-line description under w plus the eight-digit
 * hex handle and records the handle. withdrawWindow removes only handles this process recorded,
 * and an exit handler removes the rest. publishedWindows scans the folder, parses each entry, and
 * unlinks those whose owner is no longer running.
 */
#include "platform/os/ipc_windows.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/os/ipc_folder.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "w";

fs::path entryPath(const fs::path& folder, std::uint32_t hWnd) {
    char name[16];
    // Eight hex digits make every name nine characters long, e.g. 0x1a2b gives w00001a2b;
    // publishedWindows filters on that length.
    std::snprintf(name, sizeof name, "w%08x", hWnd);
    return folder / name;
}

// Three lines: "pid start activated", the class, then the caption up to the end of the file.
std::string describe(const PublishedWindow& window) {
    std::ostringstream out;
    out << window.owner.pid << ' ' << window.owner.startTime << ' ' << window.nActivated << '\n'
        << window.cClass << '\n'
        << window.cCaption;
    return out.str();
}

std::optional<PublishedWindow> parse(std::uint32_t hWnd, const std::string& text) {
    PublishedWindow window;
    window.hWnd = hWnd;
    std::size_t firstEnd = text.find('\n');
    std::size_t secondEnd = firstEnd == std::string::npos ? firstEnd : text.find('\n', firstEnd + 1);
    if (secondEnd == std::string::npos) return std::nullopt;
    std::istringstream numbers(text.substr(0, firstEnd));
    if (!(numbers >> window.owner.pid >> window.owner.startTime >> window.nActivated)) return std::nullopt;
    window.cClass = text.substr(firstEnd + 1, secondEnd - firstEnd - 1);
    window.cCaption = text.substr(secondEnd + 1);
    return window;
}

// This process's entries, erased at exit by the process that made them.
struct Published {
    pid_t pid = 0;
    std::set<std::uint32_t> handles;
};
Published& published() {
    // The object is allocated and never deleted, so it is still alive when the exit handler runs.
    // The handler compares the pid so that a forked child, which inherits the handle set and the
    // handler, does not erase its parent's entries.
    static Published* own = [] {
        std::atexit([] {
            const fs::path* folder = ipcFolder();
            if (!folder || published().pid != ::getpid()) return;
            for (std::uint32_t hWnd : published().handles)
                ::unlink(entryPath(*folder, hWnd).c_str());
        });
        return new Published{::getpid(), {}};
    }();
    return *own;
}

}  // namespace

void publishWindow(const PublishedWindow& window) {
    const fs::path* folder = ipcFolder();
    if (!folder) return;
    if (replaceIpcEntry(entryPath(*folder, window.hWnd), describe(window)))
        published().handles.insert(window.hWnd);
}

void withdrawWindow(std::uint32_t hWnd) {
    const fs::path* folder = ipcFolder();
    if (!folder || !published().handles.erase(hWnd)) return;
    ::unlink(entryPath(*folder, hWnd).c_str());
}

std::vector<PublishedWindow> publishedWindows() {
    std::vector<PublishedWindow> windows;
    const fs::path* folder = ipcFolder();
    if (!folder) return windows;
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(*folder, failure)) {
        std::string name = entry.path().filename().string();
        if (name.size() != 9 || !name.starts_with(kPrefix)) continue;
        char* end = nullptr;
        auto hWnd = static_cast<std::uint32_t>(std::strtoul(name.c_str() + 1, &end, 16));
        // Any character strtoul did not consume, such as a non-hex letter, rules the name out.
        if (*end) continue;
        auto text = readIpcEntry(entry.path());
        if (!text) continue;  // withdrawn meanwhile
        auto window = parse(hWnd, *text);
        // Entries that do not parse are skipped but left in place; only parsed entries of ended
        // processes are unlinked.
        if (window && isRunning(window->owner)) {
            windows.push_back(std::move(*window));
        } else if (window) {
            ::unlink(entry.path().c_str());
        }
    }
    return windows;
}

std::uint64_t activationTime() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace kx::os
