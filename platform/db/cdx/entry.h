#pragma once
// One entry of a tag: its key bytes and the record they belong to.

#include <cstdint>
#include <string>

namespace kx::db::cdx {

struct Entry {
    std::string key;  // exactly the tag's key length
    std::uint32_t record = 0;
    bool operator==(const Entry&) const = default;
};

}  // namespace kx::db::cdx
