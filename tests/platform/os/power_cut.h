#pragma once
// A simulated power cut, as the crash tests of SQLite and LevelDB make one. The files under a folder are
// watched while the code under test runs; at the chosen durability point (the N-th sync of a file or of a
// folder under it) the power goes. The code runs on to its end, and restore() then puts back what the disk
// held at the cut: each file's bytes as of its last sync, each folder's names as of its last sync. Or, as a
// disk that fills up, every change after the N-th sync fails with code 112 (disk full) and nothing is put
// back.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/os/file_observer.h"

namespace kxtest {

class PowerCut final : public kx::os::FileObserver {
  public:
    enum class Mode { Cut, DiskFull };
    static constexpr int kNever = -1;
    // Watches the files under folder from now on; after `syncs` syncs (0: at once) the power goes, or the
    // disk is full. kNever only counts the syncs.
    PowerCut(const std::filesystem::path& folder, int syncs, Mode mode = Mode::Cut);
    ~PowerCut() override;
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    // Syncs seen up to the cut.
    int syncs() const { return syncs_; }
    bool happened() const { return cut_; }
    // Stops watching; after a cut, puts the folder back as the disk held it then.
    void restore();

    kx::os::WinError beforeChange(int descriptor) override;
    kx::os::WinError beforeNaming(const std::filesystem::path& folder) override;
    void afterSync(int descriptor) override;

  private:
    using Key = std::pair<dev_t, ino_t>;
    struct Folder {
        std::filesystem::path path;
        std::map<std::string, Key> names;
    };
    bool watched(const std::filesystem::path& path) const;
    bool watched(int descriptor, Key& key);
    void pin(const Key& key, const std::filesystem::path& openable);
    std::string contentAtCut(const Key& key) const;

    std::string root_;
    int limit_;
    Mode mode_;
    int syncs_ = 0;
    bool cut_;
    bool watching_ = true;
    std::map<Key, int> pinned_;          // every file seen, kept open so that its inode is never reused
    std::map<Key, std::string> synced_;  // bytes at the last sync of the files changed since
    std::map<Key, Folder> folders_;      // names at the last sync of the folders renamed in since
};

// Runs the scenario once on a fresh fixture (prepare) to count its syncs, then once more for every N from 1
// to that count with the power cut after the N-th sync, and calls check(N) on what the disk then holds.
void forEveryPowerCut(const std::filesystem::path& folder, const std::function<void()>& prepare,
                      const std::function<void()>& scenario, const std::function<void(int)>& check);

}  // namespace kxtest
