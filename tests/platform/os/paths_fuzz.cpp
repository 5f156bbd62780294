// Feeds arbitrary bytes to the path resolver, the folder check, the wildcard matcher and the INI reader: the
// first byte splits the input in two texts. Nothing may crash or hang whatever the bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/drives.h"
#include "platform/os/file_listing.h"
#include "platform/os/profile.h"
#include "platform/os/windows_path.h"

namespace {

// A small tree of its own stands for drive C:, so resolving never wanders over the real disk; it goes when
// the fuzzer ends.
struct Tree {
    Tree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kxfuzz-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "Emp" / "sub");
        std::ofstream(root / "Emp" / "Empresa.DBF") << "x";
        std::ofstream(root / "Emp" / "EMPRESA.dbf") << "x";
        kx::os::setDriveRoot('C', root);
        std::filesystem::current_path(root);
    }
    ~Tree() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Tree tree;
    const std::filesystem::path& root = tree.root;
    if (size < 1) return 0;
    std::size_t split = 1 + std::size_t(data[0]) * (size - 1) / 255;
    std::string first(reinterpret_cast<const char*>(data + 1), split - 1);
    std::string second(reinterpret_cast<const char*>(data + split), size - split);

    if (auto path = kx::os::resolvePath(first)) {
        kx::os::staysInside(*path, root);
        kx::os::windowsPathFromLinux(*path);
    }
    kx::os::matchesDosWildcard(first, second);

    std::ofstream(root / "fuzz.ini", std::ios::binary | std::ios::trunc) << second;
    kx::os::findProfileString(root / "fuzz.ini", first, first);
    kx::os::profileKeys(root / "fuzz.ini", first);
    return 0;
}
