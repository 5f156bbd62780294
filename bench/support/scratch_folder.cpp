/*
 * Makes one temporary folder lazily, on the first call to scratchFolder, through a function-local
 * static, and deletes it with all its contents when that static is destroyed at normal exit.
 */
#include "bench/support/scratch_folder.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace kx::bench {

namespace {

// Removes the folder when static objects are destroyed at exit.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kx-bench-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer itself, so the path is read back from pattern.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& scratchFolder() {
    static Folder folder;
    return folder.path;
}

}  // namespace kx::bench
