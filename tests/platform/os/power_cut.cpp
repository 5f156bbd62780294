/*
 * Simulates a power cut through FileObserver hooks by saving what the disk would keep for each
 * watched file and folder. beforeChange saves a file's bytes and beforeNaming saves a folder's
 * names, each the first time they change after their last sync. afterSync counts syncs and, in Cut
 * mode, drops the saved state that the sync made durable. restore writes the saved state back.
 * Files are keyed by device and inode and held open, so renames and deletions do not lose them.
 */
#include "tests/platform/os/power_cut.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <vector>

namespace kxtest {
namespace {

namespace fs = std::filesystem;

std::string readAll(int descriptor) {
    std::string bytes;
    char buffer[65536];
    // pread reads at an explicit offset, so the descriptor's own position is neither used nor
    // moved; a result of 0 or an error ends the loop.
    for (off_t offset = 0;;) {
        ssize_t got = ::pread(descriptor, buffer, sizeof buffer, offset);
        if (got <= 0) return bytes;
        bytes.append(buffer, std::size_t(got));
        offset += got;
    }
}

void writeAll(const fs::path& path, const std::string& bytes) {
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0) << path;
    ASSERT_EQ(::write(descriptor, bytes.data(), bytes.size()), ssize_t(bytes.size())) << path;
    ::close(descriptor);
}

fs::path pathOf(int descriptor) {
    std::error_code error;
    std::string path = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).string();
    const std::string deleted = " (deleted)";
    // Linux appends this suffix to the link of an unlinked file; removing it keeps the prefix test
    // against root_ working.
    if (path.size() > deleted.size() && path.ends_with(deleted)) path.resize(path.size() - deleted.size());
    return path;
}

}  // namespace

PowerCut::PowerCut(const fs::path& folder, int syncs, Mode mode)
    : root_(fs::canonical(folder).string() + "/"), limit_(syncs), mode_(mode), cut_(syncs == 0) {
    kx::os::setFileObserver(this);
}

PowerCut::~PowerCut() {
    if (watching_) kx::os::setFileObserver(nullptr);
    for (auto& [key, descriptor] : pinned_)
        ::close(descriptor);
}

bool PowerCut::watched(const fs::path& path) const {
    return (path.string() + "/").starts_with(root_);
}

bool PowerCut::watched(int descriptor, Key& key) {
    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0) return false;
    key = {facts.st_dev, facts.st_ino};
    // A file already pinned or snapshotted stays watched after it is renamed out of the folder or
    // unlinked.
    return pinned_.contains(key) || folders_.contains(key) || watched(pathOf(descriptor));
}

void PowerCut::pin(const Key& key, const fs::path& openable) {
    if (pinned_.contains(key)) return;
    // Opening through /proc/self/fd reaches the same inode even when its name has gone.
    int descriptor = ::open(openable.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) pinned_[key] = descriptor;
}

kx::os::WinError PowerCut::beforeChange(int descriptor) {
    Key key;
    if (!watched(descriptor, key)) return kx::os::WinError::None;
    if (mode_ == Mode::DiskFull) return cut_ ? kx::os::WinError::DiskFull : kx::os::WinError::None;
    pin(key, "/proc/self/fd/" + std::to_string(descriptor));
    auto pinned = pinned_.find(key);
    // Only the first change after a sync is saved, so synced_ holds the bytes as of that sync;
    // once the cut has happened, afterSync no longer clears entries, so they then hold the bytes
    // as of the cut.
    if (!synced_.contains(key) && pinned != pinned_.end()) synced_[key] = readAll(pinned->second);
    return kx::os::WinError::None;
}

kx::os::WinError PowerCut::beforeNaming(const fs::path& folder) {
    if (!watched(folder)) return kx::os::WinError::None;
    if (mode_ == Mode::DiskFull) return cut_ ? kx::os::WinError::DiskFull : kx::os::WinError::None;
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) != 0) return kx::os::WinError::None;
    Key key{facts.st_dev, facts.st_ino};
    if (folders_.contains(key)) return kx::os::WinError::None;
    Folder snapshot{folder, {}};
    // Each regular file is pinned and recorded by key, so its bytes at the cut can be found later
    // under whatever name it then has.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || ::stat(entry.path().c_str(), &facts) != 0) continue;
        Key file{facts.st_dev, facts.st_ino};
        pin(file, entry.path());
        snapshot.names[entry.path().filename().string()] = file;
    }
    folders_[key] = std::move(snapshot);
    return kx::os::WinError::None;
}

void PowerCut::afterSync(int descriptor) {
    Key key;
    if (cut_ || !watched(descriptor, key)) return;
    ++syncs_;
    // A sync makes the current bytes or names durable, so the older snapshot no longer applies;
    // the key may be a file's or a folder's. With a limit of 2, the second sync sets cut_ and
    // later syncs are not counted.
    if (mode_ == Mode::Cut) {
        folders_.erase(key);
        synced_.erase(key);
    }
    if (syncs_ == limit_) cut_ = true;
}

std::string PowerCut::contentAtCut(const Key& key) const {
    if (auto synced = synced_.find(key); synced != synced_.end()) return synced->second;
    auto pinned = pinned_.find(key);
    // A file unchanged since its last sync is read as it now stands; an unknown key yields empty
    // content.
    return pinned == pinned_.end() ? std::string() : readAll(pinned->second);
}

void PowerCut::restore() {
    kx::os::setFileObserver(nullptr);
    watching_ = false;
    if (mode_ != Mode::Cut || !cut_) return;
    // Everything is read before anything is written back.
    std::map<fs::path, std::string> files;
    std::set<fs::path> emptied;
    std::set<Key> placed;
    // Each snapshotted folder will be emptied and refilled with the names it had at its last sync.
    for (const auto& [key, folder] : folders_) {
        emptied.insert(folder.path);
        for (const auto& [name, file] : folder.names) {
            files[folder.path / name] = contentAtCut(file);
            placed.insert(file);
        }
    }
    // Other files changed since their sync get their synced bytes back in place, unless their
    // folder is refilled above.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
        struct stat facts {};
        if (!entry.is_regular_file() || ::stat(entry.path().c_str(), &facts) != 0) continue;
        Key key{facts.st_dev, facts.st_ino};
        if (synced_.contains(key) && !placed.contains(key) && !emptied.contains(entry.path().parent_path()))
            files[entry.path()] = synced_.at(key);
    }
    for (const fs::path& folder : emptied) {
        std::vector<fs::path> names;
        // Names are collected first so that removing files does not disturb the iteration.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) names.push_back(entry.path());
        }
        for (const fs::path& name : names)
            fs::remove(name);
    }
    for (const auto& [path, bytes] : files)
        writeAll(path, bytes);
}

void forEveryPowerCut(const fs::path& folder, const std::function<void()>& prepare,
                      const std::function<void()>& scenario, const std::function<void(int)>& check) {
    prepare();
    int total;
    {
        // This scope detaches the counting observer before the runs with a cut begin.
        PowerCut counting(folder, PowerCut::kNever);
        scenario();
        total = counting.syncs();
    }
    ASSERT_GT(total, 0) << "the scenario makes nothing durable";
    for (int cut = 1; cut <= total; ++cut) {
        SCOPED_TRACE("power cut after sync " + std::to_string(cut) + " of " + std::to_string(total));
        prepare();
        {
            PowerCut power(folder, cut);
            scenario();
            // The destructor at the end of this scope then closes the pinned descriptors before
            // check inspects the disk.
            power.restore();
        }
        check(cut);
        // A fatal failure stops the loop at the first cut that breaks the check.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace kxtest
