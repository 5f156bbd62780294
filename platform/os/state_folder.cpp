/*
 * Finds the per-user state folder and makes private subfolders in it. A subfolder is accepted only
 * after lstat shows a real folder owned by the effective user, with any group or other permission
 * removed.
 */
#include "platform/os/state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace kx::os {

std::filesystem::path userStateFolder() {
    // The variable counts only when it is an absolute path; otherwise $HOME/.local/state/kx is
    // used, or /tmp/.local/state/kx when HOME is unset.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/') {
        return std::filesystem::path(state) / "kx";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/tmp") / ".local" / "state" / "kx";
}

std::optional<std::filesystem::path> privateStateFolder(std::string_view name) {
    std::filesystem::path folder = userStateFolder() / name;
    std::error_code ignored;
    // Parent folders get the default mode and their errors are ignored; the mkdir below reports
    // any real failure.
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat info {};
    // lstat does not follow links, so a symbolic link at the name is rejected rather than used.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    // Any group or other permission bit is cleared with chmod to 0700; if that fails, no folder is
    // returned.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return std::nullopt;
    return folder;
}

}  // namespace kx::os
