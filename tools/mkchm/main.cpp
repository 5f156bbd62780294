// mkchm: a folder's files into a compiled help file, stored uncompressed.
//   mkchm OUTPUT.chm FOLDER
// Each file of FOLDER (pages, pictures, the .hhc contents and the .hhk index) becomes "/" + its path inside
// FOLDER, in name order.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/mkchm/chm_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkchm OUTPUT.chm FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::vector<kx::mkchm::ChmEntry> entries;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        entries.push_back({"/" + std::filesystem::relative(it->path(), folder).generic_string(),
                           std::string(std::istreambuf_iterator<char>(in), {})});
    }
    if (error) {
        std::fprintf(stderr, "mkchm: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.cName < b.cName; });
    std::ofstream out(argv[1], std::ios::binary);
    out << kx::mkchm::ChmBytes(entries);
    if (!out.flush()) {
        std::fprintf(stderr, "mkchm: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
