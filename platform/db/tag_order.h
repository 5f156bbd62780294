#pragma once
// An index tag as an order of a work area: keys from the tag's compiled key expression for the records its
// FOR condition admits, walked through the cdx library's cursor (backwards for a descending tag), within the
// scope, and kept right on every write.

#include <memory>
#include <optional>

#include "platform/db/cdx/compound_index.h"
#include "platform/db/index_file.h"
#include "platform/db/order.h"
#include "platform/db/tag_keys.h"

namespace kx::db {

class WorkArea;

class TagOrder final : public Order {
  public:
    TagOrder(IndexFile& bag, const cdx::TagDefinition& definition, RecordSource& records);

    std::string name() const override { return definition_.name; }
    std::string keyExpression() const override { return definition_.keyExpression; }
    std::string forExpression() const override { return definition_.forExpression; }
    IndexFile& bag() { return bag_; }
    const TagKeys& keys() const { return keys_; }
    bool unique() const { return definition_.unique; }
    bool descending() const { return definition_.descending; }
    const std::optional<Key>& scopeTop() const { return top_; }
    const std::optional<Key>& scopeBottom() const { return bottom_; }

    std::uint32_t first() override;
    std::uint32_t last() override;
    std::uint32_t next(std::uint32_t recno) override;
    std::uint32_t previous(std::uint32_t recno) override;
    SeekResult seek(const Key& key, SeekMatch match, bool fromEnd) override;
    bool keyMatches(std::uint32_t recno, const Key& key, SeekMatch match) override;
    void setScope(std::optional<Key> top, std::optional<Key> bottom) override;

    // Every entry in stored (ascending) order.
    std::vector<cdx::Entry> entries();

    // Whether writing `after` over `before` changes the record's key in this tag; the keys found serve the
    // recordWritten that follows.
    bool keyChanges(std::uint32_t recno, const Record& before, const Record& after);
    void recordWritten(std::uint32_t recno, const Record* before, const Record& after) override;

    // Writes every qualifying record of the table into a new tag of the index (a unique tag keeps the lowest
    // record of each key).
    static void build(cdx::CompoundIndex& index, const cdx::TagDefinition& definition, const TagKeys& keys,
                      RecordSource& records);

  private:
    cdx::Tag& tag(cdx::CompoundIndex& index);
    cdx::Cursor& cursor(cdx::CompoundIndex& index);
    // Moves the cursor one entry in walking order.
    bool step(cdx::Cursor& cursor, bool forward) const;
    // Positions at the first entry (in walking order) whose key is at or after bound, or at or before it.
    bool seekFrom(cdx::Cursor& cursor, const Key& bound, SeekMatch match, bool atOrAfter) const;
    bool inScope(const cdx::Cursor& cursor) const;
    std::uint32_t here(const cdx::Cursor& cursor) const;
    std::uint32_t edge(bool top);
    std::uint32_t neighbour(std::uint32_t recno, bool forward);
    void insert(cdx::CompoundIndex& index, const Key& key, std::uint32_t recno);
    void remove(cdx::CompoundIndex& index, const Key& key, std::uint32_t recno);

    IndexFile& bag_;
    cdx::TagDefinition definition_;
    RecordSource& records_;
    TagKeys keys_;
    std::optional<Key> top_, bottom_;
    std::shared_ptr<cdx::Tag> tag_;
    std::uint64_t tagChanges_ = 0;
    std::optional<cdx::Cursor> cursor_;
    std::uint64_t cursorChanges_ = 0;
    // The record this order last wrote and the key it filed it under: a write that follows on the same
    // image (each field of an append or a REPLACE) removes that key without evaluating the expression again.
    struct Filed {
        std::uint32_t recno = 0;
        Record image;
        std::optional<Key> key;
    };
    std::optional<Filed> lastFiled_;
    // The keys before and after a write; not evaluated (both unset) when the write cannot change them.
    struct KeyChange {
        std::uint32_t recno = 0;
        Record after;
        std::optional<Key> was, is;
        bool evaluated = true;
    };
    KeyChange keysOf(std::uint32_t recno, const Record* before, const Record& after);
    std::optional<KeyChange> pending_;
};

// When a REINDEX of the area's table would write its production index as it is but for the change counter:
// the area's tags are all in that file, this open rebuilt it and changed no tag since, and every key comes
// from the record alone. The counter the rebuild left.
std::optional<std::uint32_t> productionIndexCounterAsRebuilt(WorkArea& area);

}  // namespace kx::db
