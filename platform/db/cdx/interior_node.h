#pragma once
#include <span>
#include <string>
#include <string_view>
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

// An interior page read where it lies, for searches that need no copy of its keys.
class InteriorView {
  public:
    // Checks the key count as decodeInterior does.
    InteriorView(const Page& page, KeyLayout layout);
    std::size_t size() const { return count_; }
    // The key as decodeInterior gives it; trailing NULs read as blanks through `scratch` when there are any.
    std::string_view key(std::size_t i, std::string& scratch) const;
    std::uint32_t record(std::size_t i) const { return readBe32(at(i) + layout_.keyLength); }
    std::uint32_t child(std::size_t i) const { return readBe32(at(i) + layout_.keyLength + 4); }
    // Whether entry i holds exactly these bytes.
    bool holds(std::size_t i, const ChildRef& ref) const;
    // Whether encodeInterior gives these very bytes back from what decodeInterior reads.
    bool reencodesUnchanged() const;

  private:
    const std::uint8_t* at(std::size_t i) const { return page_.data() + 12 + i * (layout_.keyLength + 8); }

    const Page& page_;
    KeyLayout layout_;
    std::size_t count_;
};

}  // namespace kx::db::cdx
