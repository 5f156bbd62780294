/*
 * Reports facts about the running program taken from /proc and the process's resource limits. The
 * starting folder is fixed when static objects are initialised, before main runs.
 */
#include "platform/os/startup.h"

#include <sys/resource.h>

#include <algorithm>

namespace kx::os {
namespace {

namespace fs = std::filesystem;

fs::path currentFolderNow() {
    std::error_code ignored;
    // A failure gives an empty path.
    return fs::current_path(ignored);
}

// Taken while the process starts, before main() can change the current folder.
const fs::path folderAtStart = currentFolderNow();

}  // namespace

fs::path programFile() {
    std::error_code ignored;
    // Gives an empty path when the link cannot be read, and programFolder then gives an empty path
    // too.
    return fs::read_symlink("/proc/self/exe", ignored);
}

fs::path programFolder() {
    return programFile().parent_path();
}

fs::path startFolder() {
    return folderAtStart;
}

std::size_t raiseHandleLimit(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < wanted) {
        rlimit raised = limit;
        // With a soft limit of 1024, a hard limit of 4096 and 8192 wanted, the limit becomes 4096.
        // If setrlimit fails, the old soft limit is returned; a getrlimit failure gives 0.
        raised.rlim_cur = std::min<rlim_t>(wanted, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace kx::os
