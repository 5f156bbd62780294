#pragma once
// The rendezvous folder where the processes of one user meet: their sockets, handle blocks, published windows
// and the table of registered message names. It is $KX_IPC_DIR, else $XDG_RUNTIME_DIR/kx, else kx-<uid> in
// the system's temporary folder, created with mode 0700. It serves only when it is a real folder (not a link)
// owned by this user with no rights for group or others; otherwise messages between processes are off, which
// one line on standard error says, and every entry point here answers as if no other process ran.

#include <filesystem>
#include <optional>
#include <string>

namespace kx::os {

// The folder, decided at the first call; nullptr when messages between processes are off.
const std::filesystem::path* ipcFolder();

// Why `folder` cannot serve, or nothing when it can.
std::optional<std::string> ipcFolderFault(const std::filesystem::path& folder);

// An exclusive lock over the folder's shared entries, held while the object lives (blocks until granted).
class IpcFolderLock {
  public:
    explicit IpcFolderLock(const std::filesystem::path& folder);
    ~IpcFolderLock();
    IpcFolderLock(const IpcFolderLock&) = delete;
    IpcFolderLock& operator=(const IpcFolderLock&) = delete;

  private:
    int descriptor_ = -1;
};

// Writes `bytes` to a new file beside `path` and renames it over `path`, so readers see the old or the new
// contents, never a part. No sync: the folder holds the state of running processes, not data.
bool replaceIpcEntry(const std::filesystem::path& path, const std::string& bytes);
// The whole contents of an entry; nothing when it is missing.
std::optional<std::string> readIpcEntry(const std::filesystem::path& path);

}  // namespace kx::os
