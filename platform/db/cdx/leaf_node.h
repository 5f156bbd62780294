#pragma once
#include <span>
#include <vector>

#include "platform/db/cdx/entry.h"
#include "platform/db/cdx/page.h"

namespace kx::db::cdx {

// Compressed leaf pages: packed (record, duplicate count, trailing count) entries from the front, the stored
// key bytes from the back.

constexpr std::size_t kLeafSpace = kPageSize - 24;

// Counts what a run of entries costs on one leaf, so that a writer knows when a page is full.
class LeafPacker {
  public:
    explicit LeafPacker(KeyLayout layout);
    // Adds the entry if the page still holds it with every entry before it.
    bool tryAdd(const Entry& entry);
    void reset();
    std::size_t used() const;
    std::size_t count() const { return count_; }

  private:
    KeyLayout layout_;
    std::size_t count_ = 0;
    std::size_t storedBytes_ = 0;
    std::uint32_t maxRecord_ = 0;
    std::string previousKey_;
};

Page encodeLeaf(std::span<const Entry> entries, KeyLayout layout, NodeLinks links);
// Decodes and checks a leaf; throws CdxError(Corrupt) when the masks, counts or key bytes do not fit the
// page.
std::vector<Entry> decodeLeaf(const Page& page, KeyLayout layout);

}  // namespace kx::db::cdx
