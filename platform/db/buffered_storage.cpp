/*
 * Caches a file's bytes in two pools: up to pageCount large pages, evicted by the lowest lastUse,
 * and up to blockCount small blocks in a most-recent-first list indexed by block number. readAt,
 * writeAt and bytesAt all go through bufferAt, which tries the last buffer, then pages, then
 * blocks. On a miss it loads a page or a block depending on whether the access follows the
 * previous miss. Writes only widen a dirty byte range; bytes reach the file on eviction, flush,
 * resize, setBuffering or destruction.
 */
#include "platform/db/buffered_storage.h"

#include <algorithm>
#include <atomic>

namespace kx::db {
namespace {

// Generations are unique in the process, not only in one storage: a table replaced by PACK or ZAP gets a new
// storage, whose first generation must not be one an area saw in the old.
std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

BufferedStorage::BufferedStorage(Storage& file, std::size_t pageSize, std::size_t pageCount,
                                 std::size_t blockSize, std::size_t blockCount)
    : file_(file),
      pageSize_(pageSize),
      pageCount_(pageCount),
      blockSize_(blockSize),
      blockCount_(blockCount),
      size_(file.size()),
      generation_(nextGeneration()) {
    // Reserving every page up front keeps pages_ from reallocating, so pointers into it (lastHit_
    // and bytesAt results) survive pages being added.
    pages_.reserve(pageCount_);
}

BufferedStorage::~BufferedStorage() {
    try {
        flush();
    } catch (...) {
        // Closing after a failed write: the error was already raised by the write that failed.
    }
}

BufferedStorage::Buffer& BufferedStorage::bufferAt(std::uint64_t position) {
    // A scan asks for the buffer it asked for last, many times over: a page (its use counted) or the block
    // at the front of the blocks' list.
    if (lastHit_ && position - lastHit_->start < lastHit_->bytes.size()) {
        lastHit_->lastUse = ++useCounter_;
        return *lastHit_;
    }
    lastHit_ = &findBuffer(position);
    return *lastHit_;
}

BufferedStorage::Buffer& BufferedStorage::findBuffer(std::uint64_t position) {
    if (Buffer* page = cachedPage(position)) return *page;
    std::uint64_t blockNumber = position / blockSize_;
    if (auto found = blockIndex_.find(blockNumber); found != blockIndex_.end()) {
        // A hit moves the block to the front, keeping the list in recency order so eviction takes
        // the back.
        blocks_.splice(blocks_.begin(), blocks_, found->second);
        return blocks_.front();
    }
    // Moves in file order miss the page they are in or the next one: those read the whole page ahead.
    // Records reached in index order jump about the file: those read a block, not a page, for a few bytes.
    std::uint64_t pageNumber = position / pageSize_;
    // With 64 KiB pages, a miss at 70000 after a miss in page 0 falls in page 1 and reads the
    // whole page. A following miss at 5000000 is out of order and reads only its 4 KiB block.
    // lastMissed_ starts at all ones, so a first miss counts as in order only in page 0, where all
    // ones plus one wraps.
    bool inOrder = pageNumber == lastMissed_ || pageNumber == lastMissed_ + 1;
    lastMissed_ = pageNumber;
    return inOrder ? loadPage(pageNumber) : loadBlock(blockNumber);
}

BufferedStorage::Buffer* BufferedStorage::cachedPage(std::uint64_t position) {
    for (Buffer& page : pages_) {
        if (position - page.start < pageSize_) {
            page.lastUse = ++useCounter_;
            return &page;
        }
    }
    return nullptr;
}

BufferedStorage::Buffer& BufferedStorage::loadPage(std::uint64_t number) {
    Buffer* page;
    if (pages_.size() < pageCount_) {
        page = &pages_.emplace_back();
        page->bytes.resize(pageSize_);
    } else {
        // With every page in use, the least recently used one is reused in place after its changes
        // are written back.
        page = &*std::min_element(pages_.begin(), pages_.end(),
                                  [](const Buffer& a, const Buffer& b) { return a.lastUse < b.lastUse; });
        makeRoom(*page);
    }
    fill(*page, number * pageSize_);
    // The page takes over the blocks inside it, with their changes.
    for (std::uint64_t block = page->start / blockSize_;
         !blocks_.empty() && block < (page->start + pageSize_) / blockSize_; ++block) {
        auto found = blockIndex_.find(block);
        if (found == blockIndex_.end()) continue;
        const Buffer& inside = *found->second;
        if (inside.dirty()) {
            std::size_t at = inside.start - page->start;
            std::copy(inside.bytes.begin() + std::ptrdiff_t(inside.dirtyFrom),
                      inside.bytes.begin() + std::ptrdiff_t(inside.dirtyTo),
                      page->bytes.begin() + std::ptrdiff_t(at + inside.dirtyFrom));
            page->dirtyFrom =
                page->dirty() ? std::min(page->dirtyFrom, at + inside.dirtyFrom) : at + inside.dirtyFrom;
            page->dirtyTo = std::max(page->dirtyTo, at + inside.dirtyTo);
        }
        if (lastHit_ == &*found->second) lastHit_ = nullptr;
        blocks_.erase(found->second);
        blockIndex_.erase(found);
    }
    return *page;
}

BufferedStorage::Buffer& BufferedStorage::loadBlock(std::uint64_t number) {
    if (blocks_.size() < blockCount_) {
        blocks_.emplace_front().bytes.resize(blockSize_);
    } else {
        // When the pool is full, the back block, the least recently used, moves to the front. Its
        // changes are written back and its old number leaves the map before it is refilled.
        blocks_.splice(blocks_.begin(), blocks_, std::prev(blocks_.end()));
        makeRoom(blocks_.front());
        blockIndex_.erase(blocks_.front().start / blockSize_);
    }
    fill(blocks_.front(), number * blockSize_);
    blockIndex_[number] = blocks_.begin();
    return blocks_.front();
}

void BufferedStorage::fill(Buffer& buffer, std::uint64_t start) {
    // A refilled buffer holds other bytes, so the generation changes and earlier bytesAt pointers
    // lapse.
    generation_ = nextGeneration();
    buffer.start = start;
    buffer.lastUse = ++useCounter_;
    buffer.dirtyFrom = buffer.dirtyTo = 0;
    std::size_t got = file_.readAt(start, buffer.bytes);
    std::fill(buffer.bytes.begin() + static_cast<std::ptrdiff_t>(got), buffer.bytes.end(), 0);
}

void BufferedStorage::makeRoom(Buffer& victim) {
    // beforeEviction_ runs only for a dirty buffer, and before its bytes are written.
    if (victim.dirty() && beforeEviction_) beforeEviction_();
    writeBack(victim);
}

void BufferedStorage::writeBack(Buffer& buffer) {
    if (!buffer.dirty()) return;
    file_.writeAt(buffer.start + buffer.dirtyFrom,
                  std::span(buffer.bytes).subspan(buffer.dirtyFrom, buffer.dirtyTo - buffer.dirtyFrom));
    buffer.dirtyFrom = buffer.dirtyTo = 0;
}

std::size_t BufferedStorage::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (!buffering_) return file_.readAt(offset, into);
    // size_ counts writes still held in buffers, so data written past the on-disk end is read from
    // memory. Reads stop at size_.
    if (offset >= size_) return 0;
    std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
    std::size_t done = 0;
    while (done < count) {
        std::uint64_t position = offset + done;
        const Buffer& current = bufferAt(position);
        std::size_t inBuffer = position - current.start;
        // A read spanning buffers is copied chunk by chunk. Each bufferAt may evict the buffer of
        // the previous chunk, so no reference is kept across iterations.
        std::size_t chunk = std::min(count - done, current.bytes.size() - inBuffer);
        std::copy_n(current.bytes.begin() + static_cast<std::ptrdiff_t>(inBuffer), chunk,
                    into.begin() + done);
        done += chunk;
    }
    return count;
}

const std::uint8_t* BufferedStorage::bytesAt(std::uint64_t offset, std::size_t length) {
    if (!buffering_ || offset + length > size_) return nullptr;
    const Buffer& holder = bufferAt(offset);
    std::size_t inBuffer = offset - holder.start;
    // Bytes crossing the end of the buffer that holds offset give nullptr rather than a joined
    // copy.
    if (inBuffer + length > holder.bytes.size()) return nullptr;
    return holder.bytes.data() + inBuffer;
}

void BufferedStorage::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (!buffering_) return file_.writeAt(offset, bytes);
    generation_ = nextGeneration();
    std::size_t done = 0;
    // size_ grows first, so a write past the end extends the file in memory; bytes between it and
    // the old end read as the zeros fill put there.
    size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
    while (done < bytes.size()) {
        std::uint64_t position = offset + done;
        Buffer& current = bufferAt(position);
        std::size_t inBuffer = position - current.start;
        std::size_t chunk = std::min(bytes.size() - done, current.bytes.size() - inBuffer);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), chunk,
                    current.bytes.begin() + static_cast<std::ptrdiff_t>(inBuffer));
        // The dirty range stays one span from the lowest to the highest changed byte. For example,
        // writes at 10..20 and 100..110 in one buffer write back 10..110.
        current.dirtyFrom = current.dirty() ? std::min(current.dirtyFrom, inBuffer) : inBuffer;
        current.dirtyTo = std::max(current.dirtyTo, inBuffer + chunk);
        done += chunk;
    }
}

std::uint64_t BufferedStorage::size() {
    return buffering_ ? size_ : file_.size();
}

void BufferedStorage::resize(std::uint64_t newSize) {
    // Changes are written back before the resize. All buffers are dropped, since they may hold
    // bytes past the new end.
    dropPages();
    file_.resize(newSize);
    size_ = newSize;
}

void BufferedStorage::flush() {
    for (Buffer& page : pages_)
        writeBack(page);
    for (Buffer& block : blocks_)
        writeBack(block);
    file_.flush();
}

void BufferedStorage::sync() {
    flush();
    file_.sync();
}

void BufferedStorage::writeThrough(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    generation_ = nextGeneration();
    file_.writeAt(offset, bytes);
    size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
    // Cached copies are updated so later reads agree with the file; their dirty ranges are left
    // untouched.
    auto update = [&](Buffer& cached) {
        std::uint64_t from = std::max(cached.start, offset);
        std::uint64_t to = std::min(cached.start + cached.bytes.size(), offset + bytes.size());
        if (from < to)
            std::copy_n(bytes.begin() + std::ptrdiff_t(from - offset), to - from,
                        cached.bytes.begin() + std::ptrdiff_t(from - cached.start));
    };
    for (Buffer& page : pages_)
        update(page);
    // The block loop below subtracts one from offset plus size, so an empty write must return
    // first.
    if (bytes.empty()) return;
    for (std::uint64_t block = offset / blockSize_; block <= (offset + bytes.size() - 1) / blockSize_;
         ++block) {
        if (auto found = blockIndex_.find(block); found != blockIndex_.end()) update(*found->second);
    }
}

void BufferedStorage::discard() {
    generation_ = nextGeneration();
    lastHit_ = nullptr;
    pages_.clear();
    blocks_.clear();
    blockIndex_.clear();
    size_ = file_.size();
}

void BufferedStorage::dropPages() {
    for (Buffer& page : pages_)
        writeBack(page);
    for (Buffer& block : blocks_)
        writeBack(block);
    generation_ = nextGeneration();
    lastHit_ = nullptr;
    pages_.clear();
    blocks_.clear();
    blockIndex_.clear();
}

void BufferedStorage::setBuffering(bool on) {
    dropPages();
    buffering_ = on;
    // dropPages has just written everything, so the file's size is current in both modes.
    size_ = file_.size();
}

}  // namespace kx::db
