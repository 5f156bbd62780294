/*
 * Maps a folder to a Windows drive type by reading /proc/self/mountinfo. driveTypeOfFolder
 * resolves the folder and finds the mount with the longest mount point that holds it. It then asks
 * driveTypeOfMount, which decides by file system name and, for block devices, by the kernel's
 * removable flag under /sys/class/block.
 */
#include "platform/os/mounts.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace kx::os {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> kOptical = {"iso9660", "udf"};
constexpr std::array<std::string_view, 13> kNetwork = {
    "nfs", "nfs4", "cifs", "smb3",      "smbfs", "sshfs",      "fuse.sshfs",
    "9p",  "afs",  "ceph", "glusterfs", "davfs", "fuse.davfs2"};
constexpr std::array<std::string_view, 2> kMemory = {"tmpfs", "ramfs"};

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "\040" and the like in mountinfo fields stand for the byte of that octal value.
std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            // Three octal digits give one byte: \040 is 0*64 + 4*8 + 0 = 32, a blank, so
            // /media/my\040disk reads as /media/my disk.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool removableDevice(std::string_view source) {
    if (!source.starts_with("/dev/")) return false;
    std::error_code error;
    // A /dev/sdb1 source resolves through /sys/class/block/sdb1; a source outside /dev, or one
    // with no such entry, counts as not removable.
    fs::path device = fs::canonical(fs::path("/sys/class/block") / fs::path(source).filename(), error);
    if (error) return false;
    // A partition's flag is on the disk that holds it.
    fs::path flag =
        fs::exists(device / "partition", error) ? device.parent_path() / "removable" : device / "removable";
    std::ifstream in(flag);
    int removable = 0;
    // A missing or unreadable flag reads as not removable.
    return in >> removable && removable == 1;
}

bool holds(const fs::path& mountPoint, const fs::path& folder) {
    // Compares path components, not characters, so /mnt/data holds /mnt/data/x but not
    // /mnt/database, and / holds every folder.
    auto end = std::mismatch(mountPoint.begin(), mountPoint.end(), folder.begin(), folder.end()).first;
    return end == mountPoint.end();
}

}  // namespace

DriveType driveTypeOfMount(std::string_view fileSystem, std::string_view source) {
    if (isOneOf(kOptical, fileSystem)) return DriveType::CdRom;
    if (isOneOf(kNetwork, fileSystem)) return DriveType::Remote;
    if (isOneOf(kMemory, fileSystem)) return DriveType::RamDisk;
    return removableDevice(source) ? DriveType::Removable : DriveType::Fixed;
}

DriveType driveTypeOfFolder(const fs::path& folder) {
    std::error_code error;
    // Symlinks are resolved first so that the mount holding the folder's real location is found.
    fs::path real = fs::canonical(folder, error);
    if (error || !fs::is_directory(real, error)) return DriveType::NoRootFolder;
    std::ifstream mounts("/proc/self/mountinfo");
    std::size_t bestLength = 0;
    // Fixed is the answer when mountinfo cannot be read or no line matches.
    DriveType best = DriveType::Fixed;
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, numbers, root, mountPoint;
        fields >> id >> parent >> numbers >> root >> mountPoint;
        // A variable number of optional fields comes before " - ", so the file system and source
        // are read after that separator.
        auto separator = line.find(" - ");
        if (separator == std::string::npos) continue;
        std::istringstream tail(line.substr(separator + 3));
        std::string fileSystem, source;
        tail >> fileSystem >> source;
        fs::path point = unescaped(mountPoint);
        // Later mounts over the same point hide earlier ones, so an equal length replaces the best.
        if (holds(point, real) && point.native().size() >= bestLength) {
            bestLength = point.native().size();
            best = driveTypeOfMount(fileSystem, unescaped(source));
        }
    }
    return best;
}

}  // namespace kx::os
