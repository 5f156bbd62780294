#pragma once
// Writes a compiled help file whose contents are stored uncompressed: the file header (version 3), its
// directory in one listing chunk large enough for every entry, and the content section holding the files'
// bytes one after the other. Readers find each file by its name ("/html/page.htm"); see README.md.

#include <string>
#include <vector>

namespace kx::mkchm {

struct ChmEntry {
    std::string cName;  // "/" followed by the path inside the archive, forward slashes
    std::string cBytes;
};

// The whole file's bytes.
std::string ChmBytes(const std::vector<ChmEntry>& aEntries);

}  // namespace kx::mkchm
