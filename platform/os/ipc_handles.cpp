#include "platform/os/ipc_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/os/ipc_folder.h"
#include "platform/os/ipc_link.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

std::uint32_t blockIndex(std::uint32_t hWnd) {
    return hWnd >> kHandleBlockShift;
}

fs::path blockPath(const fs::path& folder, std::uint32_t index) {
    return folder / ("b" + std::to_string(index));
}

std::string describe(const ProcessStamp& process) {
    return std::to_string(process.pid) + " " + std::to_string(process.startTime) + "\n";
}

std::optional<ProcessStamp> readHolder(const fs::path& entry) {
    auto text = readIpcEntry(entry);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    ProcessStamp holder;
    if (!(in >> holder.pid >> holder.startTime)) return std::nullopt;
    return holder;
}

bool createBlockEntry(const fs::path& entry) {
    int fd = ::open(entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::string text = describe(thisProcess());
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) ::unlink(entry.c_str());
    return written;
}

// The block this process holds in the folder: erased at exit by the process that took it (not by a child
// that inherited the exit handlers through a fork).
struct HeldBlock {
    fs::path entry;
    ProcessStamp holder;
};
HeldBlock* held = nullptr;

void releaseBlock() {
    if (held && held->holder == thisProcess() && readHolder(held->entry) == held->holder)
        ::unlink(held->entry.c_str());
}

// Block 0 holds handle 0, so blocks start at 1; each process starts looking at a place of its own, so that
// processes starting together seldom try the same entries.
std::uint32_t takeBlock(const fs::path& folder) {
    IpcFolderLock lock(folder);
    std::uint32_t first = 1 + static_cast<std::uint32_t>(thisProcess().pid) % (kHandleBlocks - 1);
    for (std::uint32_t tried = 0; tried < kHandleBlocks - 1; ++tried) {
        std::uint32_t index = 1 + (first - 1 + tried) % (kHandleBlocks - 1);
        fs::path entry = blockPath(folder, index);
        if (!createBlockEntry(entry)) {
            auto holder = readHolder(entry);
            if (holder && isRunning(*holder)) continue;
            if (holder) forgetProcess(*holder, index << kHandleBlockShift);
            ::unlink(entry.c_str());
            if (!createBlockEntry(entry)) continue;
        }
        held = new HeldBlock{entry, thisProcess()};
        std::atexit(releaseBlock);
        return index;
    }
    std::fprintf(stderr, "kx: no free block of window handles in %s\n", folder.c_str());
    return 1;
}

}  // namespace

std::uint32_t handleBlockBase() {
    static const std::uint32_t base = [] {
        const fs::path* folder = ipcFolder();
        return (folder ? takeBlock(*folder) : 1u) << kHandleBlockShift;
    }();
    return base;
}

bool isOwnHandle(std::uint32_t hWnd) {
    return blockIndex(hWnd) == blockIndex(handleBlockBase());
}

std::optional<ProcessStamp> handleOwner(std::uint32_t hWnd) {
    const fs::path* folder = ipcFolder();
    if (!folder || blockIndex(hWnd) == 0) return std::nullopt;
    auto holder = readHolder(blockPath(*folder, blockIndex(hWnd)));
    if (!holder) return std::nullopt;
    if (!isRunning(*holder)) {
        forgetProcess(*holder, hWnd);
        return std::nullopt;
    }
    return holder;
}

void forgetProcess(const ProcessStamp& ended, std::uint32_t hWnd) {
    const fs::path* folder = ipcFolder();
    if (!folder || isRunning(ended)) return;
    fs::path entry = blockPath(*folder, blockIndex(hWnd));
    if (readHolder(entry) == ended) ::unlink(entry.c_str());
    // A newer process may have the id now, and with it the socket's name.
    if (!processStartTime(ended.pid)) ::unlink(linkSocketPath(*folder, ended.pid).c_str());
}

}  // namespace kx::os
