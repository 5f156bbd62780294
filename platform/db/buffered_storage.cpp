#include "platform/db/buffered_storage.h"

#include <algorithm>

namespace kx::db {

BufferedStorage::BufferedStorage(Storage& file, std::size_t pageSize, std::size_t pageCount)
    : file_(file), pageSize_(pageSize), pageCount_(pageCount), size_(file.size()) {}

BufferedStorage::~BufferedStorage() {
    try {
        flush();
    } catch (...) {
        // Closing after a failed write: the error was already raised by the write that failed.
    }
}

BufferedStorage::Page& BufferedStorage::page(std::uint64_t number) {
    ++useCounter_;
    for (Page& candidate : pages_) {
        if (candidate.number == number) {
            candidate.lastUse = useCounter_;
            return candidate;
        }
    }
    lastMissed_ = number;
    Page* slot;
    if (pages_.size() < pageCount_) {
        slot = &pages_.emplace_back();
        slot->bytes.resize(pageSize_);
    } else {
        slot = &*std::min_element(pages_.begin(), pages_.end(),
                                  [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
        if (slot->dirty && beforeEviction_) beforeEviction_();
        writeBack(*slot);
    }
    slot->number = number;
    slot->lastUse = useCounter_;
    std::size_t got = file_.readAt(number * pageSize_, slot->bytes);
    std::fill(slot->bytes.begin() + static_cast<std::ptrdiff_t>(got), slot->bytes.end(), 0);
    return *slot;
}

bool BufferedStorage::cached(std::uint64_t number) const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [number](const Page& page) { return page.number == number; });
}

void BufferedStorage::writeBack(Page& page) {
    if (!page.dirty) return;
    std::uint64_t start = page.number * pageSize_;
    std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(pageSize_, size_ - start));
    file_.writeAt(start, std::span(page.bytes).first(length));
    page.dirty = false;
}

std::size_t BufferedStorage::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (!buffering_) return file_.readAt(offset, into);
    if (offset >= size_) return 0;
    std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
    // Records read in index order jump about the file: a page missed far from the last one missed is not
    // loaded whole for a few bytes (a second read of it, or of the next page, loads it).
    std::uint64_t first = offset / pageSize_;
    if (count > 0 && first == (offset + count - 1) / pageSize_ && !cached(first) && first != lastMissed_ &&
        first != lastMissed_ + 1) {
        lastMissed_ = first;
        std::size_t got = file_.readAt(offset, into.first(count));
        std::fill(into.begin() + static_cast<std::ptrdiff_t>(got),
                  into.begin() + static_cast<std::ptrdiff_t>(count), 0);
        return count;
    }
    std::size_t done = 0;
    while (done < count) {
        std::uint64_t position = offset + done;
        Page& current = page(position / pageSize_);
        std::size_t inPage = position % pageSize_;
        std::size_t chunk = std::min(count - done, pageSize_ - inPage);
        std::copy_n(current.bytes.begin() + static_cast<std::ptrdiff_t>(inPage), chunk, into.begin() + done);
        done += chunk;
    }
    return count;
}

void BufferedStorage::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (!buffering_) return file_.writeAt(offset, bytes);
    std::size_t done = 0;
    size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
    while (done < bytes.size()) {
        std::uint64_t position = offset + done;
        Page& current = page(position / pageSize_);
        std::size_t inPage = position % pageSize_;
        std::size_t chunk = std::min(bytes.size() - done, pageSize_ - inPage);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), chunk,
                    current.bytes.begin() + static_cast<std::ptrdiff_t>(inPage));
        current.dirty = true;
        done += chunk;
    }
}

std::uint64_t BufferedStorage::size() {
    return buffering_ ? size_ : file_.size();
}

void BufferedStorage::resize(std::uint64_t newSize) {
    dropPages();
    file_.resize(newSize);
    size_ = newSize;
}

void BufferedStorage::flush() {
    for (Page& current : pages_)
        writeBack(current);
    file_.flush();
}

void BufferedStorage::sync() {
    flush();
    file_.sync();
}

void BufferedStorage::writeThrough(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    file_.writeAt(offset, bytes);
    size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
    for (Page& cached : pages_) {
        std::uint64_t start = cached.number * pageSize_;
        std::uint64_t from = std::max(start, offset), to = std::min(start + pageSize_, offset + bytes.size());
        if (from < to)
            std::copy_n(bytes.begin() + std::ptrdiff_t(from - offset), to - from,
                        cached.bytes.begin() + std::ptrdiff_t(from - start));
    }
}

void BufferedStorage::discard() {
    pages_.clear();
    size_ = file_.size();
}

void BufferedStorage::dropPages() {
    for (Page& current : pages_)
        writeBack(current);
    pages_.clear();
}

void BufferedStorage::setBuffering(bool on) {
    dropPages();
    buffering_ = on;
    size_ = file_.size();
}

}  // namespace kx::db
