#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kxtest::cdx {

// What Perl XBase's index_dump lists for one tag: (key text with trailing blanks removed, record number).
using DumpedKeys = std::vector<std::pair<std::string, std::uint32_t>>;

// Runs /usr/bin/index_dump; nullopt when the tool is not installed. `type` is "char", "num" or "date".
std::optional<DumpedKeys> indexDump(const std::filesystem::path& cdx, const std::string& tag,
                                    const std::string& type);

}  // namespace kxtest::cdx
