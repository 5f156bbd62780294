/*
 * Picks and tidies the folders that HTML output writes into, and makes fixed-width names from the
 * tick count. The program's folder, or the one set for tests, is used when the process may write
 * into and enter it; otherwise the per-user state folder stands in. The result is returned in
 * Windows form. Stale document folders are swept by name and age, and a tick name can be stepped
 * forward on a clash.
 */
#include "web/temporary_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

#include "platform/os/startup.h"
#include "platform/os/state_folder.h"
#include "platform/os/windows_path.h"
#include "platform/rt/clock.h"
#include "platform/rt/strings.h"

namespace kx::web {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path>& programFolderOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

bool documentFolderName(const std::string& name) {
    if (name.size() != 8 || name[0] != '~') return false;
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

}  // namespace

std::optional<std::string> userTemporaryFolder(const std::string& cName) {
    fs::path program = programFolderOverride() ? *programFolderOverride() : os::programFolder();
    std::optional<fs::path> folder;
    // create_directory reports true only when it made the folder, so chmod narrows only new
    // folders. A folder that already exists keeps its mode but is still used if it is a directory.
    if (::access(program.c_str(), W_OK | X_OK) == 0) {
        fs::path inside = program / cName;
        std::error_code ignored;
        if (fs::create_directory(inside, ignored)) ::chmod(inside.c_str(), 0700);
        if (fs::is_directory(inside)) folder = inside;
    }
    if (!folder) folder = os::privateStateFolder(cName);
    if (!folder) return std::nullopt;
    return os::windowsPathFromLinux(*folder);
}

void setProgramFolderForTemporaryFolders(std::optional<fs::path> folder) {
    programFolderOverride() = std::move(folder);
}

void removeStaleDocumentFolders(const std::string& cDir) {
    auto resolved = os::resolvePath(cDir);
    if (!resolved) return;
    std::error_code error;
    auto limit = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& entry : fs::directory_iterator(*resolved, error)) {
        // An entry whose type cannot be read is skipped, and so is any name other than "~"
        // followed by seven digits.
        if (!entry.is_directory(error) || !documentFolderName(entry.path().filename().string())) continue;
        if (entry.last_write_time(error) < limit) fs::remove_all(entry.path(), error);
    }
}

std::string tickDigits(int n) {
    std::string digits = std::to_string(rt::clock().tickCount());
    // A tick count with too many digits keeps its leading ones: 1234567 with n 4 gives "1234", and
    // with n 9 it gives "001234567".
    if (static_cast<int>(digits.size()) >= n) return digits.substr(0, static_cast<std::size_t>(n));
    return std::string(static_cast<std::size_t>(n) - digits.size(), '0') + digits;
}

std::string nextTickName(const std::string& digits, int step) {
    std::uint64_t number = std::stoull(digits);
    std::uint64_t modulus = 1;
    for (std::size_t i = 0; i < digits.size(); ++i)
        modulus *= 10;
    // The sum wraps within the width: "998" plus 3 gives 1001 mod 1000, which is 1, padded to
    // "001".
    std::string next = std::to_string((number + static_cast<std::uint64_t>(step)) % modulus);
    return std::string(digits.size() - next.size(), '0') + next;
}

}  // namespace kx::web
