#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cdx/collation.h"
#include "platform/db/cdx/entry.h"
#include "platform/db/cdx/error.h"
#include "platform/db/cdx/key_encoding.h"
#include "platform/db/cdx/leaf_node.h"
#include "platform/db/cdx/page_file.h"

namespace kx::db::cdx {

namespace detail {
struct IndexState;
}

// A tag: name (up to 10 characters, stored in upper case), key and FOR texts as the user typed them (code
// page bytes; the FOR text empty when there is none), the key's length (1-240) and type, and where the file
// holds its header (0 for a tag not built yet). The file does not record the key type: a tag listed from the
// file has it inferred (see README), a tag opened has what the caller said.
struct TagDefinition {
    std::string name;
    std::string keyExpression;
    std::string forExpression;
    std::uint16_t keyLength = 0;
    KeyType keyType = KeyType::Character;
    bool unique = false;
    bool descending = false;
    std::uint32_t headerOffset = 0;  // creation order = ascending header offset
};

// How a tag's keys are read and compared: the key type fixes the fill byte, the collation the order of
// character keys. Unset fields keep the inferred type and the machine order.
struct TagOptions {
    std::optional<KeyType> keyType;
    const Collation* collation = nullptr;  // must outlive the tag; nullptr = plain byte order
};

// Bounds of a bulk build: keys beyond `memoryBudget` bytes are sorted in runs on a temporary file in
// `temporaryFolder` (the system's temporary folder when empty) and merged.
struct BuildOptions {
    std::size_t memoryBudget = 64u << 20;
    std::filesystem::path temporaryFolder;
};

class Tag;

// A position in a tag, moving in stored (ascending) order; descending tags are walked backwards by the
// caller. Any change to the tag invalidates positions: reposition with seekEntry().
class Cursor {
  public:
    bool first();
    bool last();
    bool next();  // false at the end (the cursor is then not valid)
    bool prev();

    enum class Match {
        Exact,    // the key is padded to the key length and must be equal
        Partial,  // only the given bytes are compared (character keys, SET EXACT off)
    };
    // Positions at the first entry whose key is >= `key` (compared as `match` says); returns whether that
    // entry matches. When none is >=, the cursor is not valid (a soft seek then lands at the end).
    bool seek(std::string_view key, Match match = Match::Exact);
    // Positions at the last entry whose key is <= `key` (the soft seek of a descending tag).
    bool seekLast(std::string_view key, Match match = Match::Exact);
    // Positions at the entry (key, record), or at the first one after it.
    bool seekEntry(std::string_view key, std::uint32_t record);

    bool valid() const { return index_ < leaf_.entries.size(); }
    // The key where the cursor stands, valid until it moves.
    std::string_view key() const;
    std::uint32_t record() const;

  private:
    friend class Tag;
    explicit Cursor(std::shared_ptr<const Tag> tag) : tag_(std::move(tag)) {}
    bool edge(bool last);
    bool step(bool forward);
    bool seekWith(std::string_view key, Match match, bool after);

    std::shared_ptr<const Tag> tag_;
    LeafNode leaf_;          // the current leaf; no entries when the cursor is before the first entry
    LeafNode spare_;         // the leaf read next, swapped in (so that both keep their memory)
    std::size_t index_ = 0;  // leaf_.entries.size() = after the last entry
};

// One tag of an open compound file. Handles share the file; a dropped tag's handles fail with an error.
class Tag : public std::enable_shared_from_this<Tag> {
  public:
    const TagDefinition& definition() const { return definition_; }

    // Adds (key, record); a shorter key is padded with the fill byte, a longer one is an error. A unique tag
    // keeps the first record of a key value: returns false (and changes nothing) when the value is there.
    bool insert(std::string_view key, std::uint32_t record);
    // Removes exactly (key, record); returns false when there is no such entry.
    bool remove(std::string_view key, std::uint32_t record);

    Cursor cursor() const;
    // Every entry in stored order (for tests, dumps and rebuild checks).
    std::vector<Entry> entries() const;
    // Checks the whole tree (levels, order, sibling chains, interior keys, record numbers in 1..maxRecord
    // when given); throws CdxError(Corrupt) describing the first fault.
    void validate(std::optional<std::uint32_t> maxRecord = std::nullopt) const;

    // Internal: built by CompoundIndex.
    Tag(std::shared_ptr<detail::IndexState> state, TagDefinition definition, const Collation& collation);

  private:
    friend class Cursor;
    std::string normalised(std::string_view key) const;
    // Fails with NoSuchTag once the tag was deleted (here or, seen after refresh(), by another process).
    void checkStillListed() const;

    std::shared_ptr<detail::IndexState> state_;
    TagDefinition definition_;
    const Collation& collation_;
    mutable std::uint64_t seenDirectoryChanges_ = 0;
};

// Builds a new tag in one pass: add every (key, record) in any order, then finish() sorts them (externally
// when over budget) and writes the pages bottom-up. Until finish() the file is not touched.
class TagBuilder {
  public:
    TagBuilder(TagBuilder&&) noexcept;
    ~TagBuilder();
    void add(std::string_view key, std::uint32_t record);
    std::shared_ptr<Tag> finish();

  private:
    friend class CompoundIndex;
    struct Impl;
    explicit TagBuilder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// An open compound index file.
class CompoundIndex {
  public:
    static CompoundIndex open(std::unique_ptr<PageFile> file);
    // Writes an empty compound file (header and an empty tag directory) over whatever the file held.
    static CompoundIndex create(std::unique_ptr<PageFile> file);

    // The tags in creation order.
    std::vector<TagDefinition> tags() const;
    // The same from the tag headers alone, without reading the trees: key types are left Character.
    std::vector<TagDefinition> tagsFromHeaders() const;
    std::shared_ptr<Tag> tag(std::string_view name, const TagOptions& options = {}) const;

    // Starts a new tag (the name must be new); it appears in the directory when the builder finishes.
    TagBuilder buildTag(const TagDefinition& definition, const TagOptions& options = {},
                        const BuildOptions& build = {});
    // Removes the tag from the directory and puts its pages on the free list.
    void deleteTag(std::string_view name);

    // Checks the file header, the directory, the free list and every tag (character tags in the order of
    // `collation`, plain byte order when null); throws CdxError(Corrupt).
    void validate(std::optional<std::uint32_t> maxRecord = std::nullopt,
                  const Collation* collation = nullptr) const;
    // Drops cached pages when another process changed the file (its change counter moved).
    void refresh();
    // Writes the pages kept by deferWrites and asks the file to reach the disk.
    void flush();
    // Keeps changed pages in memory until writeKeptPages(), flush(), refresh() or deferWrites(false): only
    // while no other process can open the file, and the caller writes them before it closes the file.
    void deferWrites(bool on);
    void writeKeptPages();
    // For a new file that no reader sees until it is durable and renamed into place (a rebuild): its pages
    // are written without the syncs that keep a file in use readable after a cut.
    void writeUnordered();

    // Changes begun on the table and this index and not finished on both, as a count kept in the file
    // header where other readers do not look: while it is not 0 the index may not match its table.
    std::uint32_t unfinishedChanges() const;
    // Writes the count to the file at once, also while pages are kept; `durable` waits until the disk has it.
    void setUnfinishedChanges(std::uint32_t count, bool durable);
    // The change counter in the file header.
    std::uint32_t changeCounter() const;

  private:
    explicit CompoundIndex(std::shared_ptr<detail::IndexState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::IndexState> state_;
};

// Sets the count of unfinished changes of a file nobody has open, touching nothing else (not even the change
// counter): for a copy of an index on its way to its place.
void writeUnfinishedChanges(PageFile& file, std::uint32_t count);
// Sets the change counter of a file nobody has open, touching nothing else: for a copy of an index that takes
// the place of another as a rebuild would write it.
void writeChangeCounter(PageFile& file, std::uint32_t counter);

}  // namespace kx::db::cdx
