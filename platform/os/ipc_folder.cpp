/*
 * Chooses, creates and checks the per-user rendezvous folder, then locks, replaces and reads the
 * entries inside it. ipcFolder keeps openFolder's answer in a function-local static, so the checks
 * and any warning happen at the first call only. IpcFolderLock serialises processes through flock
 * on the folder's .lock file. replaceIpcEntry writes a temporary file named after this process's
 * pid and renames it into place.
 */
#include "platform/os/ipc_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/os/process_stamp.h"

namespace kx::os {
namespace {

namespace fs = std::filesystem;

fs::path chosenFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* own = std::getenv("KX_IPC_DIR"); own && *own) return own;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return fs::path(runtime) / "kx";
    std::error_code ignored;
    fs::path temporary = fs::temp_directory_path(ignored);
    if (temporary.empty()) temporary = "/tmp";
    return temporary / ("kx-" + std::to_string(::geteuid()));
}

std::optional<fs::path> openFolder() {
    fs::path folder = chosenFolder();
    // EEXIST is accepted because the folder may already be there; ipcFolderFault then checks what
    // it actually is.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "kx: messages between processes are off: %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return std::nullopt;
    }
    if (auto fault = ipcFolderFault(folder)) {
        std::fprintf(stderr, "kx: messages between processes are off: %s %s\n", folder.c_str(),
                     fault->c_str());
        return std::nullopt;
    }
    return folder;
}

}  // namespace

const fs::path* ipcFolder() {
    // Initialised once, even under concurrent first calls; a folder found unfit stays off for the
    // life of the process.
    static const std::optional<fs::path> folder = openFolder();
    return folder ? &*folder : nullptr;
}

std::optional<std::string> ipcFolderFault(const fs::path& folder) {
    struct stat facts {};
    // lstat rather than stat, so a link at the path is seen instead of followed.
    if (::lstat(folder.c_str(), &facts) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISLNK(facts.st_mode)) return "is a link";
    if (!S_ISDIR(facts.st_mode)) return "is not a folder";
    if (facts.st_uid != ::geteuid()) return "belongs to another user";
    if (facts.st_mode & 077) return "gives rights to group or others";
    return std::nullopt;
}

IpcFolderLock::IpcFolderLock(const fs::path& folder) {
    descriptor_ = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The wait is retried only when a signal interrupts it; the lock is released when the
    // destructor closes the descriptor.
    if (descriptor_ >= 0)
        while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
        }
}

IpcFolderLock::~IpcFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool replaceIpcEntry(const fs::path& path, const std::string& bytes) {
    fs::path temporary = path;
    // The pid suffix keeps two processes that replace the same entry from writing into one
    // temporary file.
    temporary += ".~" + std::to_string(thisProcess().pid);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

std::optional<std::string> readIpcEntry(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An existing empty entry gives an empty string, which differs from nullopt for a missing one.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kx::os
