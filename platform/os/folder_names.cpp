/*
 * Looks a name up in a folder without regard to case, keeping each folder's folded listing under
 * its path. entryIgnoringCase stats the folder and reuses a kept listing while the device, inode
 * and ctime still match; otherwise it lists the folder afresh with opendir. A fresh listing is
 * stored only once the folder's ctime is more than kSettled in the past. One mutex guards the
 * cache, but listing runs outside it, so two threads may list the same folder at once.
 */
#include "platform/os/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "platform/os/file_name_text.h"
#include "platform/rt/text.h"

namespace kx::os {
namespace {

// Longer than any file system's clock tick between two changes that share a time.
constexpr std::chrono::milliseconds kSettled{100};
// Folders kept at most; beyond, every listing is dropped and the cache starts again.
constexpr std::size_t kMostFolders = 1024;

struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    // By the name in upper case: the entry's name on disk, or nullopt when several entries share it.
    std::unordered_map<std::string, std::optional<std::string>> names;
};

std::mutex guard;
std::unordered_map<std::string, Listing> listings;

std::string folded(std::string_view diskName) {
    // Pure ASCII names skip the code-page conversion; other names pass through textFromUtf8 so
    // they fold with the same case table as program text.
    bool ascii = std::all_of(diskName.begin(), diskName.end(), [](char c) { return (c & 0x80) == 0; });
    return rt::upper(ascii ? std::string(diskName) : textFromUtf8(diskName));
}

// Any change to the folder's names moves its ctime, so a matching device, inode and ctime means
// the kept names still hold.
bool sameFolder(const Listing& listing, const struct stat& facts) {
    return listing.device == facts.st_dev && listing.inode == facts.st_ino &&
           listing.changed.tv_sec == facts.st_ctim.tv_sec && listing.changed.tv_nsec == facts.st_ctim.tv_nsec;
}

bool settled(const struct stat& facts) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto since = std::chrono::seconds(now.tv_sec - facts.st_ctim.tv_sec) +
                       std::chrono::nanoseconds(now.tv_nsec - facts.st_ctim.tv_nsec);
    return since > kSettled;
}

std::optional<Listing> listed(const std::filesystem::path& folder, const struct stat& facts) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return std::nullopt;
    Listing listing{facts.st_dev, facts.st_ino, facts.st_ctim, {}};
    while (const dirent* entry = ::readdir(entries)) {
        // Two disk names that fold alike, such as "Readme" and "README", leave nullopt under
        // "README", which lookUp reports as InvalidName.
        auto [place, added] = listing.names.try_emplace(folded(entry->d_name), std::string(entry->d_name));
        if (!added) place->second.reset();
    }
    ::closedir(entries);
    return listing;
}

Result<std::optional<std::string>> lookUp(const Listing& listing, const std::string& name) {
    auto found = listing.names.find(rt::upper(name));
    if (found == listing.names.end()) return std::optional<std::string>();
    // Several disk entries share this folded name, so none can be chosen.
    if (!found->second) return WinError::InvalidName;
    return found->second;
}

}  // namespace

Result<std::optional<std::string>> entryIgnoringCase(const std::filesystem::path& folder,
                                                     const std::string& name) {
    struct stat facts {};
    // A folder that cannot be stat'ed is answered as having no such entry.
    if (::stat(folder.c_str(), &facts) != 0) return std::optional<std::string>();
    {
        std::lock_guard lock(guard);
        auto kept = listings.find(folder.native());
        if (kept != listings.end() && sameFolder(kept->second, facts)) return lookUp(kept->second, name);
    }
    std::optional<Listing> listing = listed(folder, facts);
    if (!listing) return std::optional<std::string>();
    auto result = lookUp(*listing, name);
    // A listing taken too soon after the folder's last change still answers this call; it just is
    // not kept for later ones.
    if (settled(facts)) {
        std::lock_guard lock(guard);
        // Once 1024 folders are kept, the whole cache is cleared rather than one listing being
        // evicted.
        if (listings.size() >= kMostFolders) listings.clear();
        listings.insert_or_assign(folder.native(), std::move(*listing));
    }
    return result;
}

}  // namespace kx::os
