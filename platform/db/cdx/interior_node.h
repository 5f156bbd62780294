#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/db/cdx/page.h"

namespace kx::db::cdx {

// One entry of an interior page: the greatest (key, record) of a child's subtree and the child's offset.
struct ChildRef {
    std::string key;
    std::uint32_t record = 0;
    std::uint32_t page = 0;
};

// How many entries an interior page holds for this key length.
std::size_t interiorCapacity(std::uint16_t keyLength);

Page encodeInterior(std::span<const ChildRef> children, KeyLayout layout, NodeLinks links);
// Decodes and checks an interior page; trailing NULs of character keys read as blanks (some writers pad so).
std::vector<ChildRef> decodeInterior(const Page& page, KeyLayout layout);

}  // namespace kx::db::cdx
