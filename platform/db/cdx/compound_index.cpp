/*
 * Keeps the tags of one compound index file. A directory tree, rooted in the file header at offset
 * 0, maps blank-padded upper-case tag names to the offset of each tag's two-page header, and each
 * tag header points to its own key tree. The index, every Tag, Cursor and TagBuilder share one
 * IndexState, which owns the file and its page store. They reach pages only through a TagTree or
 * TreeWriter made on demand over that state. Each change commits through the page store, and a
 * directoryChanges counter lets tag handles notice lazily that their tag may be gone.
 */
#include "platform/db/cdx/compound_index.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "platform/db/cdx/external_sort.h"
#include "platform/db/cdx/header_page.h"
#include "platform/db/cdx/page_store.h"
#include "platform/db/cdx/tag_tree.h"
#include "platform/db/cdx/tree_writer.h"

namespace kx::db::cdx {

namespace detail {
// Shared through shared_ptr by the index, its tags, cursors and builders, so the file stays open
// while any of them lives.
struct IndexState {
    // pages is built over *file, so file must stay declared before pages to be initialised first.
    explicit IndexState(std::unique_ptr<PageFile> f) : file(std::move(f)), pages(*file) {}
    std::unique_ptr<PageFile> file;
    PageStore pages;
    std::uint64_t directoryChanges = 0;  // bumped by deletions and by refreshes that dropped the cache
};
}  // namespace detail

namespace {

using detail::IndexState;

constexpr std::size_t kTagNameLength = 10;
// Tag names are stored in the directory as 10-byte keys padded with blanks.
constexpr KeyLayout kDirectoryLayout{kTagNameLength, ' '};

[[noreturn]] void fail(CdxError::Code code, const std::string& message) {
    throw CdxError(code, message);
}

TagTree directoryOf(IndexState& state) {
    // The directory is always in plain byte order, whatever collation the tags use.
    return TagTree(state.pages, 0, kDirectoryLayout, Collation::machine());
}

TagTree treeOf(IndexState& state, const TagDefinition& info, const Collation& collation) {
    // The fill byte follows the key type, so reading a tag with another key type pads short keys
    // differently.
    return TagTree(state.pages, info.headerOffset, {info.keyLength, fillByte(info.keyType)}, collation);
}

HeaderPage readHeader(PageStore& pages, std::uint32_t offset) {
    HeaderBytes bytes;
    // A header spans two consecutive pages, read separately and joined before decoding.
    const Page first = pages.read(offset), second = pages.read(offset + kPageSize);
    std::copy(first.begin(), first.end(), bytes.begin());
    std::copy(second.begin(), second.end(), bytes.begin() + kPageSize);
    return decodeHeader(bytes);
}

void writeHeader(PageStore& pages, std::uint32_t offset, const HeaderPage& header) {
    const HeaderBytes bytes = encodeHeader(header);
    Page half;
    for (std::uint32_t part = 0; part < 2; ++part) {
        std::copy_n(bytes.begin() + part * kPageSize, kPageSize, half.begin());
        pages.write(offset + part * kPageSize, half);
    }
}

// Tag names are ASCII identifiers, stored in upper case and blank-padded in the directory.
std::string directoryKey(std::string_view name) {
    if (name.empty() || name.size() > kTagNameLength) {
        fail(CdxError::Code::BadArgument, "a tag name has 1 to 10 characters: \"" + std::string(name) + "\"");
    }
    std::string key;
    for (char c : name) {
        const bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!word)
            fail(CdxError::Code::BadArgument,
                 "a tag name has letters, digits and _: \"" + std::string(name) + "\"");
        key += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    // Worked: "cust_id" (7 bytes) becomes "CUST_ID" plus 3 blanks; "a-b" or an 11-character name
    // fails.
    key.resize(kTagNameLength, ' ');
    return key;
}

std::optional<std::uint32_t> findTag(IndexState& state, std::string_view name) {
    const std::string key = directoryKey(name);
    TagTree directory = directoryOf(state);
    TagTree::Leaf leaf;
    const std::size_t i =
        directory.findFirst([&](std::string_view k, std::uint32_t) { return k >= key; }, leaf);
    // The directory entry's record field holds the tag's header offset.
    if (i < leaf.entries.size() && leaf.entries.key(i) == key) return leaf.entries.record(i);
    return std::nullopt;
}

// Calls `visit` for every entry in stored order.
void forEachEntry(TagTree& tree, const std::function<void(const Entry&)>& visit) {
    TagTree::Leaf leaf, next;
    // Starts at the leftmost leaf and follows right links until a leaf has none.
    tree.edgeLeaf(false, leaf);
    for (;;) {
        for (std::size_t i = 0; i < leaf.entries.size(); ++i)
            visit(leaf.entries.entry(i));
        if (leaf.links.right == kNoPage) return;
        tree.sibling(leaf, true, next);
        // Swapping reuses both leaves' buffers instead of copying the next leaf.
        std::swap(leaf, next);
    }
}

// The file does not say what type a tag's keys have; guess from their first bytes (see README).
KeyType inferKeyType(IndexState& state, TagDefinition info) {
    // Only 1-byte and 8-byte keys can be other than Character; other lengths are decided without
    // reading the tree.
    if (info.keyLength != 1 && info.keyLength != 8) return KeyType::Character;
    TagTree tree = treeOf(state, info, Collation::machine());
    TagTree::Leaf first, last;
    tree.edgeLeaf(false, first);
    tree.edgeLeaf(true, last);
    if (first.entries.empty()) return KeyType::Character;
    // Only the first byte of the smallest and of the largest key is looked at.
    const char a = first.entries.key(0)[0], b = last.entries.key(last.entries.size() - 1)[0];
    if (info.keyLength == 1) {
        auto logical = [](char c) { return c == 'T' || c == 'F'; };
        // Example: a 1-byte tag running from "F" to "T" is Logical; any other byte at either end
        // makes it Character.
        return logical(a) && logical(b) ? KeyType::Logical : KeyType::Character;
    }
    auto printable = [](char c) { return std::uint8_t(c) >= 0x20 && std::uint8_t(c) <= 0x7E; };
    // An 8-byte tag is Numeric only when both ends begin outside printable ASCII (0x20-0x7E); a
    // leading letter or digit makes it Character.
    return !printable(a) && !printable(b) ? KeyType::Numeric : KeyType::Character;
}

TagDefinition readTagDefinition(IndexState& state, std::string name, std::uint32_t offset,
                                std::optional<KeyType> type) {
    // An offset below kHeaderSize would overlap the file's own header pages.
    if (offset < kHeaderSize)
        fail(CdxError::Code::Corrupt, "damaged index: a tag header inside the file header");
    const HeaderPage header = readHeader(state.pages, offset);
    TagDefinition info{std::move(name),      header.keyExpression,
                       header.forExpression, header.keyLength,
                       KeyType::Character,   bool(header.options & kOptionUnique),
                       header.descending,    offset};
    // A caller-given type skips the tree reads that inference needs.
    info.keyType = type ? *type : inferKeyType(state, info);
    return info;
}

std::string trimmed(std::string s) {
    // All blanks: find_last_not_of gives npos, npos + 1 wraps to 0, and the whole string is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

const Collation& collationFor(KeyType type, const TagOptions& options) {
    // Only character keys take a custom collation; every other type, and a null pointer, means
    // plain byte order.
    return type == KeyType::Character && options.collation ? *options.collation : Collation::machine();
}

}  // namespace

// ---- Tag

Tag::Tag(std::shared_ptr<IndexState> state, TagDefinition definition, const Collation& collation)
    : state_(std::move(state)),
      definition_(std::move(definition)),
      collation_(collation),
      seenDirectoryChanges_(state_->directoryChanges) {}

void Tag::checkStillListed() const {
    // Fast path: with no deletion or cache drop since the last check, no directory lookup is done.
    if (seenDirectoryChanges_ == state_->directoryChanges) return;
    const auto offset = findTag(*state_, definition_.name);
    // A tag found under the same name at another header offset is a different tag, so this handle
    // also fails as deleted.
    if (!offset || *offset != definition_.headerOffset) {
        fail(CdxError::Code::NoSuchTag, "the tag " + definition_.name + " was deleted");
    }
    // Recorded only after a successful lookup, so a failed handle looks again on every call.
    seenDirectoryChanges_ = state_->directoryChanges;
}

std::string Tag::normalised(std::string_view key) const {
    // Partial seeks come through here too, so no key may exceed the full key length.
    if (key.size() > definition_.keyLength) {
        fail(CdxError::Code::KeyTooLong, "a key of " + std::to_string(key.size()) + " bytes in tag " +
                                             definition_.name + " of key length " +
                                             std::to_string(definition_.keyLength));
    }
    std::string padded(key);
    // Example: key length 8 and key "AB" give "AB" plus 6 fill bytes.
    padded.resize(definition_.keyLength, fillByte(definition_.keyType));
    return padded;
}

bool Tag::insert(std::string_view key, std::uint32_t record) {
    if (record == 0) fail(CdxError::Code::BadArgument, "record numbers start at 1");
    checkStillListed();
    // A fresh TagTree is made per call. Committing only on change means a refused duplicate in a
    // unique tag writes nothing.
    const bool added =
        treeOf(*state_, definition_, collation_).insert({normalised(key), record}, definition_.unique);
    if (added) state_->pages.commit();
    return added;
}

bool Tag::remove(std::string_view key, std::uint32_t record) {
    checkStillListed();
    const bool removed = treeOf(*state_, definition_, collation_).remove({normalised(key), record});
    if (removed) state_->pages.commit();
    return removed;
}

Cursor Tag::cursor() const {
    // shared_from_this needs this tag to be owned by a shared_ptr, as tag() and finish() create
    // it.
    return Cursor(shared_from_this());
}

std::vector<Entry> Tag::entries() const {
    std::vector<Entry> all;
    checkStillListed();
    TagTree tree = treeOf(*state_, definition_, collation_);
    forEachEntry(tree, [&](const Entry& e) { all.push_back(e); });
    return all;
}

void Tag::validate(std::optional<std::uint32_t> maxRecord) const {
    checkStillListed();
    treeOf(*state_, definition_, collation_).validate(maxRecord);
}

// ---- Cursor

std::string_view Cursor::key() const {
    // Reading an invalid cursor is a programming error, reported as logic_error rather than
    // CdxError.
    if (!valid()) throw std::logic_error("cursor not on an entry");
    return leaf_.entries.key(index_);
}

std::uint32_t Cursor::record() const {
    if (!valid()) throw std::logic_error("cursor not on an entry");
    return leaf_.entries.record(index_);
}

bool Cursor::edge(bool last) {
    tag_->checkStillListed();
    treeOf(*tag_->state_, tag_->definition_, tag_->collation_).edgeLeaf(last, leaf_);
    // On an empty tree index_ is 0 over no entries, so the cursor is invalid for either edge.
    index_ = last && !leaf_.entries.empty() ? leaf_.entries.size() - 1 : 0;
    return valid();
}

bool Cursor::first() {
    return edge(false);
}

bool Cursor::last() {
    return edge(true);
}

bool Cursor::step(bool forward) {
    LeafEntries& entries = leaf_.entries;
    // An empty leaf is the before-first state or an empty tree: neither direction moves, and
    // first() or last() must reposition.
    if (entries.empty()) return false;
    if (forward ? index_ + 1 < entries.size() : index_ > 0) {
        forward ? ++index_ : --index_;
        return true;
    }
    // Already after the last entry, next() stays there; prev() from there took the branch above,
    // since index_ = size > 0 lands on the last entry.
    if (forward && index_ >= entries.size()) return false;
    const std::uint32_t next = forward ? leaf_.links.right : leaf_.links.left;
    if (next == kNoPage) {
        if (forward) {
            // index_ = size keeps the leaf but marks after the last entry, so a later prev()
            // returns to it.
            index_ = entries.size();
        } else {
            // Emptying the leaf is the before-first state.
            entries.clear();
            index_ = 0;
        }
        return false;
    }
    // The directory is checked only when another page must be read; moves inside the leaf touch
    // nothing.
    tag_->checkStillListed();
    treeOf(*tag_->state_, tag_->definition_, tag_->collation_).sibling(leaf_, forward, spare_);
    std::swap(leaf_, spare_);
    index_ = forward ? 0 : leaf_.entries.size() - 1;
    return true;
}

bool Cursor::next() {
    return step(true);
}

bool Cursor::prev() {
    return step(false);
}

bool Cursor::seekWith(std::string_view key, Match match, bool after) {
    // A partial key is compared as given, but may not be longer than a full one either.
    const std::string padded = tag_->normalised(key);
    // Exact compares the padded key; Partial compares the caller's bytes, so "SM" matches a stored
    // "SMITH" plus padding.
    const std::string_view sought = match == Match::Exact ? std::string_view(padded) : key;
    tag_->checkStillListed();
    TagTree tree = treeOf(*tag_->state_, tag_->definition_, tag_->collation_);
    auto compare = [&](std::string_view stored) {
        // Stored keys are cut to the sought length, making this a prefix test under the tag's
        // collation.
        return tree.compareKeys(stored.substr(0, sought.size()), sought);
    };
    index_ = tree.findFirst(
        [&](std::string_view k, std::uint32_t) { return after ? compare(k) > 0 : compare(k) >= 0; }, leaf_);
    // The step back reaches the last entry of the leaf when the position was past its end, the
    // previous leaf from index 0, and the before-first state when nothing precedes.
    if (after) step(false);
    // True only when the landing entry equals the sought key under that prefix comparison.
    return valid() && compare(leaf_.entries.key(index_)) == 0;
}

bool Cursor::seek(std::string_view key, Match match) {
    return seekWith(key, match, false);
}

bool Cursor::seekLast(std::string_view key, Match match) {
    return seekWith(key, match, true);
}

bool Cursor::seekEntry(std::string_view key, std::uint32_t record) {
    const std::string sought = tag_->normalised(key);
    tag_->checkStillListed();
    TagTree tree = treeOf(*tag_->state_, tag_->definition_, tag_->collation_);
    index_ = tree.findFirst(
        [&](std::string_view k, std::uint32_t r) { return tree.compareEntries(k, r, sought, record) >= 0; },
        leaf_);
    // A match needs equal key bytes and record; collation-equal keys with other bytes do not
    // count.
    return valid() && leaf_.entries.key(index_) == sought && leaf_.entries.record(index_) == record;
}

// ---- TagBuilder

struct TagBuilder::Impl {
    Impl(std::shared_ptr<IndexState> s, TagDefinition sp, const Collation& c, const BuildOptions& build)
        : state(std::move(s)),
          definition(std::move(sp)),
          collation(c),
          sorter(definition.keyLength, collation, build.memoryBudget, build.temporaryFolder) {}

    std::shared_ptr<IndexState> state;
    TagDefinition definition;
    // A reference: the collation must outlive the builder and the Tag that finish() returns with
    // it.
    const Collation& collation;
    ExternalSort sorter;
    bool finished = false;
};

TagBuilder::TagBuilder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TagBuilder::TagBuilder(TagBuilder&&) noexcept = default;
TagBuilder::~TagBuilder() = default;

void TagBuilder::add(std::string_view key, std::uint32_t record) {
    const TagDefinition& definition = impl_->definition;
    if (key.size() > definition.keyLength) {
        fail(CdxError::Code::KeyTooLong, "a key longer than the key length of tag " + definition.name);
    }
    if (record == 0) fail(CdxError::Code::BadArgument, "record numbers start at 1");
    // The sorter pads the key with the fill byte; nothing reaches the index file until finish().
    impl_->sorter.add(key, fillByte(definition.keyType), record);
}

std::shared_ptr<Tag> TagBuilder::finish() {
    Impl& b = *impl_;
    if (b.finished) throw std::logic_error("tag builder finished twice");
    // Set before any work, so a finish() that threw cannot be retried: a second call gets
    // logic_error.
    b.finished = true;
    IndexState& state = *b.state;
    // Checked again because another builder may have finished a tag of this name since buildTag().
    if (findTag(state, b.definition.name))
        fail(CdxError::Code::TagExists, "the index already has a tag " + b.definition.name);

    HeaderPage header;
    header.keyLength = b.definition.keyLength;
    header.options = kOptionCompact | kOptionCompound | (b.definition.unique ? kOptionUnique : 0) |
                     (b.definition.forExpression.empty() ? 0 : kOptionFor);
    header.descending = b.definition.descending;
    header.keyExpression = b.definition.keyExpression;
    header.forExpression = b.definition.forExpression;
    encodeHeader(header);  // rejects texts the pool cannot hold before any page is taken

    // The header goes to the end of the file so that header order stays creation order.
    const std::uint32_t headerOffset = state.pages.append(2);
    TreeWriter writer(state.pages, {b.definition.keyLength, fillByte(b.definition.keyType)});
    std::string previous;
    bool any = false;
    b.sorter.finish([&](std::string_view key, std::uint32_t record) {
        // Keys arrive sorted; a unique tag drops keys equal to the previous one under the
        // collation, so different bytes of equal weight count as duplicates.
        if (b.definition.unique && any && b.collation.compare(previous, key) == 0) return;
        writer.add(key, record);
        previous.assign(key);
        any = true;
    });
    // Key pages, then the header pointing to the root, then the directory entry: the tag becomes
    // findable only after its tree and header exist, and one commit covers all of it.
    header.root = writer.finish();
    writeHeader(state.pages, headerOffset, header);
    directoryOf(state).insert({directoryKey(b.definition.name), headerOffset}, true);
    state.pages.commit();

    TagDefinition built = b.definition;
    // The returned name is the stored form: "cust" comes back as "CUST".
    built.name = trimmed(directoryKey(built.name));
    built.headerOffset = headerOffset;
    return std::make_shared<Tag>(b.state, std::move(built), b.collation);
}

// ---- CompoundIndex

CompoundIndex CompoundIndex::open(std::unique_ptr<PageFile> file) {
    // Three pages at least: the two file-header pages and a directory root.
    if (file->size() < 3 * kPageSize) fail(CdxError::Code::Corrupt, "not a compound index: file too short");
    auto state = std::make_shared<IndexState>(std::move(file));
    const HeaderPage header = readHeader(state->pages, 0);
    // The file header must describe a directory: 10-byte keys and the compound flag.
    if (header.keyLength != kTagNameLength || !(header.options & kOptionCompound)) {
        fail(CdxError::Code::Corrupt, "not a compound index: no tag directory");
    }
    return CompoundIndex(std::move(state));
}

CompoundIndex CompoundIndex::create(std::unique_ptr<PageFile> file) {
    // Emptying the file first makes the two header pages the first ones, where open() and
    // directoryOf() look.
    file->truncate(0);
    auto state = std::make_shared<IndexState>(std::move(file));
    PageStore& pages = state->pages;
    const std::uint32_t headerOffset = pages.append(2);
    HeaderPage header;
    header.keyLength = kTagNameLength;
    header.options = kOptionCompact | kOptionCompound | kOptionDirectory;
    // The directory starts as one empty root leaf on its own page.
    header.root = TagTree::writeEmptyRoot(pages, kDirectoryLayout, pages.append());
    writeHeader(pages, headerOffset, header);
    return CompoundIndex(std::move(state));
}

namespace {
std::vector<TagDefinition> listTags(IndexState& state, std::optional<KeyType> type) {
    std::vector<std::pair<std::string, std::uint32_t>> listed;
    TagTree directory = directoryOf(state);
    // Names and offsets are gathered during the walk; the headers are read only after it.
    forEachEntry(directory, [&](const Entry& e) { listed.emplace_back(trimmed(e.key), e.record); });
    std::vector<TagDefinition> definitions;
    for (auto& [name, offset] : listed)
        definitions.push_back(readTagDefinition(state, std::move(name), offset, type));
    // The directory is in name order; sorting by header offset restores creation order.
    std::sort(definitions.begin(), definitions.end(),
              [](const TagDefinition& a, const TagDefinition& b) { return a.headerOffset < b.headerOffset; });
    return definitions;
}
}  // namespace

std::vector<TagDefinition> CompoundIndex::tags() const {
    return listTags(*state_, std::nullopt);
}

std::vector<TagDefinition> CompoundIndex::tagsFromHeaders() const {
    // Passing Character skips inferKeyType's tree reads.
    return listTags(*state_, KeyType::Character);
}

std::shared_ptr<Tag> CompoundIndex::tag(std::string_view name, const TagOptions& options) const {
    const auto offset = findTag(*state_, name);
    if (!offset) fail(CdxError::Code::NoSuchTag, "the index has no tag " + std::string(name));
    // The definition carries the stored upper-case name, whatever case the caller used.
    TagDefinition info = readTagDefinition(*state_, trimmed(directoryKey(name)), *offset, options.keyType);
    const Collation& collation = collationFor(info.keyType, options);
    return std::make_shared<Tag>(state_, std::move(info), collation);
}

TagBuilder CompoundIndex::buildTag(const TagDefinition& definition, const TagOptions& options,
                                   const BuildOptions& build) {
    // Called only to check the name.
    directoryKey(definition.name);
    if (definition.keyLength == 0) fail(CdxError::Code::BadArgument, "a key length of 0");
    if (definition.keyLength > kMaxKeyLength) {
        fail(CdxError::Code::KeyTooLong, "key length " + std::to_string(definition.keyLength) + " above 240");
    }
    if (definition.keyExpression.find('\0') != std::string::npos ||
        definition.forExpression.find('\0') != std::string::npos) {
        fail(CdxError::Code::BadArgument, "an expression text holds a NUL byte");
    }
    if (findTag(*state_, definition.name))
        fail(CdxError::Code::TagExists, "the index already has a tag " + definition.name);
    const Collation& collation = collationFor(definition.keyType, options);
    return TagBuilder(std::make_unique<TagBuilder::Impl>(state_, definition, collation, build));
}

void CompoundIndex::deleteTag(std::string_view name) {
    const auto offset = findTag(*state_, name);
    if (!offset) fail(CdxError::Code::NoSuchTag, "the index has no tag " + std::string(name));
    const HeaderPage header = readHeader(state_->pages, *offset);
    // Only the key length is taken from the header; blank fill and plain order merely let
    // releaseAll() walk the tree.
    TagTree(state_->pages, *offset, {header.keyLength, ' '}, Collation::machine()).releaseAll();
    directoryOf(*state_).remove({directoryKey(name), *offset});
    state_->pages.release(*offset);
    state_->pages.release(*offset + kPageSize);
    state_->pages.commit();
    // Bumped after the commit, so each Tag handle's next checkStillListed() looks its name up
    // again and fails for this tag.
    ++state_->directoryChanges;
}

void CompoundIndex::validate(std::optional<std::uint32_t> maxRecord, const Collation* collation) const {
    // Decoding throws on a damaged file header before anything else is read.
    readHeader(state_->pages, 0);
    // Every page belongs to exactly one owner: a header, a tree, or the free list.
    std::unordered_set<std::uint32_t> owned;
    auto claim = [&](const std::vector<std::uint32_t>& pages) {
        for (std::uint32_t page : pages) {
            // A page claimed twice, such as one both in a tree and on the free list, fails here.
            if (!owned.insert(page).second) {
                fail(CdxError::Code::Corrupt, "damaged index: page " + std::to_string(page) + " used twice");
            }
        }
    };
    claim({0, kPageSize});
    claim(directoryOf(*state_).validate(std::nullopt));
    claim(state_->pages.freePages());
    for (const TagDefinition& info : tags()) {
        claim({info.headerOffset, info.headerOffset + kPageSize});
        // Each tag is checked in the order it would be opened with: the given collation for
        // character tags, plain order otherwise, with key types inferred.
        claim(treeOf(*state_, info,
                     collationFor(info.keyType, {.keyType = std::nullopt, .collation = collation}))
                  .validate(maxRecord));
    }
}

void CompoundIndex::refresh() {
    // Only a refresh that dropped cached pages counts as a change, so tag handles recheck lazily.
    if (state_->pages.refresh()) ++state_->directoryChanges;
}

void CompoundIndex::flush() {
    state_->pages.flush();
}

void CompoundIndex::deferWrites(bool on) {
    state_->pages.deferWrites(on);
}

void CompoundIndex::writeKeptPages() {
    state_->pages.writeKeptPages();
}

void CompoundIndex::writeUnordered() {
    state_->pages.writeUnordered();
}

std::uint32_t CompoundIndex::unfinishedChanges() const {
    return readUnfinished(state_->pages.read(0));
}

void CompoundIndex::setUnfinishedChanges(std::uint32_t count, bool durable) {
    // The counter moves with it, so that other processes read the header again before they write it.
    Page header = state_->pages.read(0);
    writeUnfinished(header, count);
    state_->pages.commitThrough(header);
    // Flushes the file itself rather than the page store.
    if (durable) state_->file->flush();
}

std::uint32_t CompoundIndex::changeCounter() const {
    return readCounter(state_->pages.read(0));
}

namespace {

void rewriteHeaderOf(PageFile& file, const std::function<void(Page&)>& change) {
    // Works on the raw file, with no page store; the file must hold at least the whole header.
    if (file.size() < kHeaderSize) fail(CdxError::Code::Corrupt, "not a compound index: file too short");
    Page header;
    file.read(0, header);
    // Only the first page is read and written back, so anything change leaves alone stays as it
    // was.
    change(header);
    file.write(0, header);
}

}  // namespace

void writeUnfinishedChanges(PageFile& file, std::uint32_t count) {
    rewriteHeaderOf(file, [&](Page& header) { writeUnfinished(header, count); });
}

void writeChangeCounter(PageFile& file, std::uint32_t counter) {
    rewriteHeaderOf(file, [&](Page& header) { writeCounter(header, counter); });
}

}  // namespace kx::db::cdx
