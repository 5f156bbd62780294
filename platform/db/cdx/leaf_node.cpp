/*
 * Packs and unpacks compressed leaf pages. Each entry packs a record number, a duplicate count
 * (bytes shared with the previous key) and a trailing count (fill bytes stripped) into a
 * little-endian group growing from offset 24. Each key's remaining bytes grow downward from the
 * page end. Offsets 14-23 hold the masks and bit widths, and offset 12 holds the free bytes
 * between the two areas. LeafPacker predicts the space encodeLeaf needs so a writer knows where to
 * end a page, and LeafEntries holds decoded keys for reading and changing.
 */
#include "platform/db/cdx/leaf_node.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {
namespace {

struct EntryWidths {
    int recordBits, dupBits, trailBits, bytes;
};

// Duplicate and trailing counts get the bits of the key length; entries start at 3 bytes and grow while the
// largest record number of the page does not fit.
EntryWidths widthsFor(std::uint16_t keyLength, std::uint32_t maxRecord) {
    // Example: key length 10 needs 4 count bits, so 3 bytes leave 16 record bits. A largest record
    // of 70000 does not fit in 16 bits, so entries grow to 4 bytes with 24 record bits. Growth
    // stops once record bits reach 32.
    const int countBits = std::bit_width(keyLength);
    int bytes = 2 * countBits > 24 ? 5 : (2 * countBits > 16 ? 4 : 3);
    while (8 * bytes - 2 * countBits < 32 && (std::uint64_t(maxRecord) >> (8 * bytes - 2 * countBits)) != 0) {
        ++bytes;
    }
    return {8 * bytes - 2 * countBits, countBits, countBits, bytes};
}

std::size_t trailCount(std::string_view key, char fill) {
    // A key made only of fill counts its whole length.
    std::size_t n = 0;
    while (n < key.size() && key[key.size() - 1 - n] == fill)
        ++n;
    return n;
}

// The shared prefix with the previous key, never reaching into the trailing fill of either key.
std::size_t dupCount(std::string_view previous, std::size_t previousTrail, std::string_view key,
                     std::size_t trail) {
    // Example: previous "ABC  " and key "ABD  " both have 2 trailing blanks, so the limit is 3 and
    // the shared prefix is 2, and only "D" is stored. Both keys must have the same length.
    const std::size_t limit = key.size() - std::max(previousTrail, trail);
    std::size_t n = 0;
    while (n < limit && previous[n] == key[n])
        ++n;
    return n;
}

std::uint32_t mask(int bits) {
    // Shifting a 32-bit value by 32 is undefined, so the full width is handled separately.
    return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
}

[[noreturn]] void corrupt(const char* what) {
    throw CdxError(CdxError::Code::Corrupt, std::string("damaged index leaf: ") + what);
}

}  // namespace

LeafPacker::LeafPacker(KeyLayout layout) : layout_(layout) {}

void LeafPacker::reset() {
    count_ = storedBytes_ = 0;
    maxRecord_ = 0;
    previousKey_.clear();
}

std::size_t LeafPacker::used() const {
    // Every entry of a page takes the width its largest record needs, so the whole count is priced
    // at that width.
    return count_ * std::size_t(widthsFor(layout_.keyLength, maxRecord_).bytes) + storedBytes_;
}

bool LeafPacker::tryAdd(std::string_view key, std::uint32_t record) {
    // Mirrors encodeLeaf. A larger record may widen every earlier entry too, so the total is
    // recomputed for count_ + 1 entries, and nothing changes when the entry does not fit.
    const std::size_t trail = trailCount(key, layout_.fill);
    const std::size_t dup =
        count_ == 0 ? 0 : dupCount(previousKey_, trailCount(previousKey_, layout_.fill), key, trail);
    const std::size_t stored = key.size() - dup - trail;
    const std::uint32_t maxRecord = std::max(maxRecord_, record);
    const std::size_t size = (count_ + 1) * std::size_t(widthsFor(layout_.keyLength, maxRecord).bytes);
    if (size + storedBytes_ + stored > kLeafSpace) return false;
    ++count_;
    storedBytes_ += stored;
    maxRecord_ = maxRecord;
    previousKey_.assign(key);
    return true;
}

Page encodeLeaf(const LeafEntries& entries, std::size_t begin, std::size_t end, KeyLayout layout,
                NodeLinks links) {
    // The widths depend on the largest record in the range, so this must be the same range the
    // packer accepted.
    std::uint32_t maxRecord = 0;
    for (std::size_t i = begin; i < end; ++i)
        maxRecord = std::max(maxRecord, entries.record(i));
    const EntryWidths w = widthsFor(layout.keyLength, maxRecord);
    const std::size_t count = end - begin;

    Page page{};
    links.attributes |= kLeafBit;
    writeLinks(page, links);
    writeLe(page.data() + 2, std::uint32_t(count), 2);
    writeLe(page.data() + 14, mask(w.recordBits), 4);
    page[18] = std::uint8_t(mask(w.dupBits));
    page[19] = std::uint8_t(mask(w.trailBits));
    page[20] = std::uint8_t(w.recordBits);
    page[21] = std::uint8_t(w.dupBits);
    page[22] = std::uint8_t(w.trailBits);
    page[23] = std::uint8_t(w.bytes);

    // Key bytes are written downward from the page end.
    std::size_t keyEnd = kPageSize;
    std::string_view previous;
    std::size_t previousTrail = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string_view key = entries.key(begin + n);
        const std::size_t trail = trailCount(key, layout.fill);
        const std::size_t dup = n == 0 ? 0 : dupCount(previous, previousTrail, key, trail);
        const std::size_t stored = key.size() - dup - trail;
        // Reached only when the range holds more than a packer accepted for one page.
        if (keyEnd < 24 + (n + 1) * std::size_t(w.bytes) + stored) {
            throw std::logic_error("leaf entries overflow their page");
        }
        keyEnd -= stored;
        std::memcpy(page.data() + keyEnd, key.data() + dup, stored);
        // The low bits hold the record, then the duplicate count, then the trailing count, and the
        // group is stored least significant byte first.
        const std::uint64_t packed = std::uint64_t(entries.record(begin + n)) |
                                     std::uint64_t(dup) << w.recordBits |
                                     std::uint64_t(trail) << (w.recordBits + w.dupBits);
        for (int b = 0; b < w.bytes; ++b)
            page[24 + n * w.bytes + b] = std::uint8_t(packed >> (8 * b));
        previous = key;
        previousTrail = trail;
    }
    // Offset 12 gets the free bytes left between the packed entries and the key bytes.
    writeLe(page.data() + 12, std::uint32_t(keyEnd - 24 - count * w.bytes), 2);
    return page;
}

void LeafEntries::decode(const Page& page, KeyLayout layout) {
    const std::size_t count = keyCount(page);
    const std::uint32_t recordMask = readLe(page.data() + 14, 4);
    const std::uint32_t dupMask = page[18], trailMask = page[19];
    const int recordBits = page[20], dupBits = page[21], trailBits = page[22], bytes = page[23];
    // Widths are checked before use: an entry wider than 8 bytes would overflow the 64-bit value,
    // and shifts of 64 bits or more are undefined.
    if (bytes < 1 || bytes > 8 || recordBits + dupBits + trailBits > 8 * bytes ||
        recordBits + dupBits >= 64) {
        corrupt("entry widths");
    }
    // The packed entries must end inside the page.
    const std::size_t entriesEnd = 24 + count * std::size_t(bytes);
    if (entriesEnd > kPageSize) corrupt("too many keys");

    const std::size_t length = layout.keyLength;
    keyLength_ = length;
    // The buffer is sized before the loop, so previous keeps pointing into valid memory.
    keys_.resize(count * length);
    records_.resize(count);
    char* key = keys_.data();
    const char* previous = key;
    std::size_t keyStart = kPageSize;
    for (std::size_t i = 0; i < count; ++i, key += length) {
        std::uint64_t packed = 0;
        for (int b = bytes - 1; b >= 0; --b)
            packed = (packed << 8) | page[24 + i * bytes + b];
        records_[i] = std::uint32_t(packed & recordMask);
        // The first entry has no previous key, so its duplicate count is taken as 0 whatever the
        // page holds.
        const std::size_t dup = i == 0 ? 0 : std::size_t((packed >> recordBits) & dupMask);
        const std::size_t trail = std::size_t((packed >> (recordBits + dupBits)) & trailMask);
        if (dup + trail > length) corrupt("key counts exceed the key length");
        const std::size_t stored = length - dup - trail;
        // Key bytes may not reach down into the packed entries.
        if (keyStart < entriesEnd + stored) corrupt("key bytes overrun the entries");
        keyStart -= stored;
        // The shared prefix comes from the previous decoded key; for the first entry dup is 0 and
        // nothing is copied.
        std::memcpy(key, previous, dup);
        std::memcpy(key + dup, page.data() + keyStart, stored);
        std::memset(key + dup + stored, layout.fill, trail);
        previous = key;
    }
}

// key must have at least keyLength_ bytes, the length set by the constructor or the last decode.
void LeafEntries::insert(std::size_t at, std::string_view key, std::uint32_t record) {
    keys_.insert(at * keyLength_, key.data(), keyLength_);
    records_.insert(records_.begin() + std::ptrdiff_t(at), record);
}

void LeafEntries::erase(std::size_t at) {
    keys_.erase(at * keyLength_, keyLength_);
    records_.erase(records_.begin() + std::ptrdiff_t(at));
}

// Both objects must have the same key length, because keys_ is split by it.
void LeafEntries::append(const LeafEntries& more) {
    keys_.append(more.keys_);
    records_.insert(records_.end(), more.records_.begin(), more.records_.end());
}

}  // namespace kx::db::cdx
