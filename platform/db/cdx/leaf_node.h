#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cdx/entry.h"
#include "platform/db/cdx/page.h"

namespace kx::db::cdx {

// Compressed leaf pages: packed (record, duplicate count, trailing count) entries from the front, the stored
// key bytes from the back.

constexpr std::size_t kLeafSpace = kPageSize - 24;

// A leaf's entries unpacked side by side: the keys (all of one length) in one buffer, their records beside
// them. Decoding into the same object again reuses its memory, so a walk or a change allocates nothing.
class LeafEntries {
  public:
    explicit LeafEntries(std::size_t keyLength = 0) : keyLength_(keyLength) {}

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    std::string_view key(std::size_t i) const { return {keys_.data() + i * keyLength_, keyLength_}; }
    std::uint32_t record(std::size_t i) const { return records_[i]; }
    Entry entry(std::size_t i) const { return {std::string(key(i)), record(i)}; }

    // Unpacks a leaf and checks it; throws CdxError(Corrupt) when the masks, counts or key bytes do not fit
    // the page.
    void decode(const Page& page, KeyLayout layout);
    // Entries of exactly the key length.
    void insert(std::size_t at, std::string_view key, std::uint32_t record);
    void erase(std::size_t at);
    void append(const LeafEntries& more);
    void clear() {
        keys_.clear();
        records_.clear();
    }

  private:
    std::size_t keyLength_ = 0;
    std::string keys_;
    std::vector<std::uint32_t> records_;
};

// A leaf page read: where it lies, its links and its entries.
struct LeafNode {
    std::uint32_t page = kNoPage;
    NodeLinks links;
    LeafEntries entries;
};

// Counts what a run of entries costs on one leaf, so that a writer knows when a page is full.
class LeafPacker {
  public:
    explicit LeafPacker(KeyLayout layout);
    // Adds the entry if the page still holds it with every entry before it.
    bool tryAdd(std::string_view key, std::uint32_t record);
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

// Packs entries [begin, end) into a leaf page.
Page encodeLeaf(const LeafEntries& entries, std::size_t begin, std::size_t end, KeyLayout layout,
                NodeLinks links);

}  // namespace kx::db::cdx
