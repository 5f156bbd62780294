#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/db/cdx/page.h"
#include "platform/db/cdx/page_file.h"

namespace kx::db::cdx {

// Pages of one compound file: bounds-checked reads through a small cache, writes (through at once, or kept
// until flush() while no other process can open the file), allocation from the free list (head in the file
// header) or at the end of the file, and the change counter.
class PageStore {
  public:
    explicit PageStore(PageFile& file);

    // The page at `offset`, kept in the store: the reference holds until the next call on the store (a read
    // may make room in the cache). Throws CdxError(Corrupt) when it is not a whole page inside the file.
    const Page& read(std::uint32_t offset);
    void write(std::uint32_t offset, const Page& page);
    // Writes the page to the file at once, also while pages are kept (the copy kept is replaced).
    void writeThrough(std::uint32_t offset, const Page& page);
    // Checks that `offset` names a page inside the file without reading it.
    void checkOffset(std::uint32_t offset) const;

    // A page for a node: the head of the free list, or a new page at the end.
    std::uint32_t allocate();
    // New pages at the end of the file, never recycled ones (tag headers, bulk builds).
    std::uint32_t append(std::uint32_t pages = 1);
    void release(std::uint32_t offset);
    // Every page on the free list; throws CdxError(Corrupt) on a loop or a bad pointer.
    std::vector<std::uint32_t> freePages();

    // Bumps the change counter in the file header: other processes then drop their cached pages.
    void commit();
    // The same with a changed file header, written to the file at once (also while pages are kept).
    void commitThrough(Page header);
    // Drops the cache when the counter on disk differs from the one last seen; returns whether it did.
    bool refresh();
    // Writes the kept pages, then asks the file to reach the disk.
    void flush();
    // On: changed pages stay in memory (up to a bound) until flush(), refresh() or off; only for a file no
    // other process can open, and whoever turns it on flushes before the file closes. Off writes them first.
    void deferWrites(bool on);
    // Writes the kept pages: those past the end the file had on disk first, made durable before the pages
    // changed in place, so that a page in place never points at one the disk does not hold yet.
    void writeKeptPages();
    // For a new file that no reader sees until it is durable and renamed into place: kept pages are written
    // without a sync between them.
    void writeUnordered() { ordered_ = false; }

  private:
    void dropCache();

    PageFile& file_;
    std::unordered_map<std::uint32_t, Page> cache_;
    std::unordered_map<std::uint32_t, Page> kept_;  // changed, not yet written; never also in cache_
    bool deferred_ = false;
    bool ordered_ = true;
    std::uint64_t end_ = 0;
    std::uint64_t writtenEnd_ = 0;  // the end of the file as the pages written so far left it
    std::uint32_t counter_ = 0;
    bool freeListChecked_ = false;
};

}  // namespace kx::db::cdx
