#pragma once

// A file's bytes as the tests compare them; a missing file reads as empty.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kxtest {

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace kxtest
