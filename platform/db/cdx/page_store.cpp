/*
 * Sits between a PageFile and the tree code. Reads go through cache_, and writes go to the file at
 * once or, while deferred, collect in kept_ until writeKeptPages() emits them. end_ is the logical
 * end, including appended pages not yet written, and writtenEnd_ is how far the file really
 * reaches. counter_ is the header's change counter as last seen, which refresh() compares with the
 * disk. Free pages form a chain whose head is in the header at offset 0.
 */
#include "platform/db/cdx/page_store.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/db/cdx/error.h"
#include "platform/db/cdx/header_page.h"

namespace kx::db::cdx {
namespace {

// 8 MB of pages per open file; when full, an arbitrary page makes room (hot upper levels are soon back).
constexpr std::size_t kCachePages = 16384;
// Another 8 MB of changed pages at most in deferred use; past it they are written back together.
constexpr std::size_t kKeptPages = 16384;
// A head of all ones ends the free list just as zero does.
constexpr std::uint32_t kFreeListEmptyToo = 0xFFFFFFFF;

bool isEmptyFreeList(std::uint32_t head) {
    return head == 0 || head == kFreeListEmptyToo;
}

}  // namespace

PageStore::PageStore(PageFile& file) : file_(file) {
    // Rounds down to whole pages, so a 1300-byte file gives an end of 1024; the counter is read
    // only when the header fits.
    end_ = writtenEnd_ = file_.size() / kPageSize * kPageSize;
    if (end_ >= kHeaderSize) counter_ = readCounter(read(0));
}

void PageStore::checkOffset(std::uint32_t offset) const {
    if (offset % kPageSize != 0 || std::uint64_t(offset) + kPageSize > end_) {
        throw CdxError(CdxError::Code::Corrupt,
                       "damaged index: page offset " + std::to_string(offset) + " outside the file");
    }
}

const Page& PageStore::read(std::uint32_t offset) {
    if (auto it = cache_.find(offset); it != cache_.end()) return it->second;
    if (auto it = kept_.find(offset); it != kept_.end()) return it->second;
    checkOffset(offset);
    if (cache_.size() >= kCachePages) cache_.erase(cache_.begin());
    Page& page = cache_[offset];
    try {
        file_.read(offset, page);
    } catch (...) {
        cache_.erase(offset);
        throw;
    }
    return page;
}

void PageStore::write(std::uint32_t offset, const Page& page) {
    if (offset % kPageSize != 0 || std::uint64_t(offset) + kPageSize > end_) {
        throw std::logic_error("index page written outside its allocation");
    }
    if (deferred_) {
        kept_[offset] = page;  // before the cached copy goes: `page` may be that copy
        cache_.erase(offset);
        if (kept_.size() > kKeptPages) writeKeptPages();
        return;
    }
    file_.write(offset, page);
    // writeKeptPages relies on this to tell appended pages from pages changed in place.
    writtenEnd_ = std::max<std::uint64_t>(writtenEnd_, std::uint64_t(offset) + kPageSize);
    if (auto it = cache_.find(offset); it != cache_.end()) it->second = page;
}

void PageStore::writeThrough(std::uint32_t offset, const Page& page) {
    file_.write(offset, page);
    if (auto kept = kept_.find(offset); kept != kept_.end()) kept->second = page;
    if (auto cached = cache_.find(offset); cached != cache_.end()) cached->second = page;
}

void PageStore::writeKeptPages() {
    std::vector<std::uint32_t> offsets;
    offsets.reserve(kept_.size());
    for (const auto& kept : kept_)
        offsets.push_back(kept.first);
    std::sort(offsets.begin(), offsets.end());
    // Offsets at or past writtenEnd_ are pages the file did not hold yet; the clamp keeps the
    // bound in 32 bits. With writtenEnd_ 4096 and kept pages 512, 4096 and 5120, the appended ones
    // are 4096 and 5120.
    const auto firstAppended = std::lower_bound(
        offsets.begin(), offsets.end(),
        std::uint32_t(std::min<std::uint64_t>(writtenEnd_, std::numeric_limits<std::uint32_t>::max())));
    for (auto offset = firstAppended; offset != offsets.end(); ++offset)
        file_.write(*offset, kept_.at(*offset));
    // The sync separates the two batches only when both exist.
    if (ordered_ && firstAppended != offsets.end() && firstAppended != offsets.begin()) file_.flush();
    for (auto offset = offsets.begin(); offset != firstAppended; ++offset)
        file_.write(*offset, kept_.at(*offset));
    // Written pages move into the cache only while it has room, keeping kept_ and cache_ disjoint.
    for (auto& [offset, page] : kept_) {
        if (cache_.size() >= kCachePages) break;
        cache_[offset] = std::move(page);
    }
    kept_.clear();
    writtenEnd_ = end_;
}

void PageStore::flush() {
    writeKeptPages();
    file_.flush();
}

void PageStore::deferWrites(bool on) {
    if (!on) writeKeptPages();
    deferred_ = on;
}

std::uint32_t PageStore::append(std::uint32_t pages) {
    const std::uint64_t offset = end_;
    // 0xFFFFFE00 keeps the end, and so every page offset, within 32 bits and below kNoPage;
    // nothing is written here, the range is only reserved.
    if (offset + std::uint64_t(pages) * kPageSize > 0xFFFFFE00u) {
        throw CdxError(CdxError::Code::BadArgument, "index file would exceed 4 GB");
    }
    end_ += std::uint64_t(pages) * kPageSize;
    return std::uint32_t(offset);
}

std::vector<std::uint32_t> PageStore::freePages() {
    std::vector<std::uint32_t> pages;
    std::unordered_set<std::uint32_t> seen;
    // Each free page holds the next offset in its first four bytes; an offset below kHeaderSize or
    // one already seen means a cycle or a pointer into the header.
    for (std::uint32_t p = readFreeList(read(0)); !isEmptyFreeList(p); p = readLe(read(p).data(), 4)) {
        if (p < kHeaderSize || !seen.insert(p).second) {
            throw CdxError(CdxError::Code::Corrupt, "damaged index: the free-page list loops or points home");
        }
        pages.push_back(p);
    }
    return pages;
}

std::uint32_t PageStore::allocate() {
    if (!freeListChecked_) {
        // The whole chain is checked once per cache generation before pages are taken from it;
        // dropCache() clears the flag.
        freePages();
        freeListChecked_ = true;
    }
    // A copy, because the reference from read() does not survive the read of the head page below.
    Page header = read(0);
    const std::uint32_t head = readFreeList(header);
    if (isEmptyFreeList(head)) return append();
    writeFreeList(header, readLe(read(head).data(), 4));
    write(0, header);
    return head;
}

void PageStore::release(std::uint32_t offset) {
    Page header = read(0);
    Page freed{};
    writeLe(freed.data(), readFreeList(header), 4);
    // The freed page receives the old head first, then becomes the new head.
    write(offset, freed);
    writeFreeList(header, offset);
    write(0, header);
}

void PageStore::commit() {
    Page header = read(0);
    counter_ = readCounter(header) + 1;
    writeCounter(header, counter_);
    write(0, header);
}

void PageStore::commitThrough(Page header) {
    counter_ = readCounter(header) + 1;
    writeCounter(header, counter_);
    writeThrough(0, header);
}

bool PageStore::refresh() {
    writeKeptPages();
    Page fresh{};
    // Read from the file, not the cache: a different counter or a different whole-page size means
    // another process changed the file.
    file_.read(0, fresh);
    if (readCounter(fresh) == counter_ && file_.size() / kPageSize * kPageSize == end_) return false;
    dropCache();
    return true;
}

void PageStore::dropCache() {
    cache_.clear();
    // Recomputes the ends and counter as the constructor does, and makes the free list be checked
    // again.
    end_ = writtenEnd_ = file_.size() / kPageSize * kPageSize;
    counter_ = end_ >= kHeaderSize ? readCounter(read(0)) : 0;
    freeListChecked_ = false;
}

}  // namespace kx::db::cdx
