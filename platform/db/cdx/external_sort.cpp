/*
 * Sorts fixed-size (key, record) pairs within a memory budget. add packs each pair into buffer_
 * and records a Slot whose prefix holds its first eight sort bytes. When capacity_ slots are in
 * use, spill sorts the slots, writes the pairs in that order as one run to an unlinked temporary
 * file and notes its byte range in runs_. finish sorts in memory when nothing was spilled;
 * otherwise it spills the rest and merges all runs through a heap of RunReaders, each reading its
 * run back in chunks. Sort bytes are weights followed by a big-endian record number, so a memcmp
 * over them orders by key, then record.
 */
#include "platform/db/cdx/external_sort.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <queue>
#include <string>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {
namespace {

// Chunk size per run reader; fill rounds it down to whole pairs, so 14-byte pairs give 4681 pairs,
// or 65534 bytes.
constexpr std::size_t kRunReadBytes = 64 * 1024;

[[noreturn]] void ioFailure(const std::string& what) {
    throw CdxError(CdxError::Code::Io, what + ": " + std::strerror(errno));
}

// Reads one sorted run back in chunks.
class RunReader {
  public:
    // A new reader holds an empty chunk, so current() is nullptr until fill() has been called
    // once.
    RunReader(int fd, std::uint64_t begin, std::uint64_t end, std::size_t recordSize)
        : fd_(fd), next_(begin), end_(end), recordSize_(recordSize) {}

    // The current record, or nullptr when the run is exhausted.
    const char* current() const { return position_ < chunk_.size() ? chunk_.data() + position_ : nullptr; }
    // When the chunk is used up, fill loads the next one; at the run's end that chunk is empty and
    // current() turns nullptr.
    void advance() {
        position_ += recordSize_;
        if (position_ >= chunk_.size()) fill();
    }
    void fill() {
        // Runs are written as whole pairs, so end_ - next_ is a multiple of the record size and
        // each chunk ends on a pair boundary.
        const std::size_t want =
            std::min<std::uint64_t>(end_ - next_, kRunReadBytes / recordSize_ * recordSize_);
        chunk_.resize(want);
        position_ = 0;
        std::size_t done = 0;
        while (done < want) {
            // pread may return fewer bytes, so the loop goes on from where it stopped; EINTR
            // retries, and 0 (a file shorter than the run) or an error throws Io.
            ssize_t n = ::pread(fd_, chunk_.data() + done, want - done, off_t(next_ + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ioFailure("cannot read back a sort run");
            done += std::size_t(n);
        }
        next_ += want;
    }

  private:
    int fd_;
    std::uint64_t next_, end_;
    std::size_t recordSize_;
    std::vector<char> chunk_;
    std::size_t position_ = 0;
};

}  // namespace

// sortLength_ is the key's weights plus 4 record bytes; a non-machine collation also keeps the raw
// key after them. If a Slot takes 16 bytes, a 3000-byte budget with 14-byte pairs gives a capacity
// of 100, and at least 2 are kept even for tiny budgets. An empty folder means the system
// temporary directory.
ExternalSort::ExternalSort(std::size_t keyLength, const Collation& order, std::size_t memoryBudget,
                           std::filesystem::path folder)
    : keyLength_(keyLength),
      order_(order),
      sortLength_(keyLength + 4),
      pairSize_(sortLength_ + (order.isMachine() ? 0 : keyLength)),
      capacity_(std::max<std::size_t>(memoryBudget / (pairSize_ + sizeof(Slot)), 2)),
      folder_(folder.empty() ? std::filesystem::temp_directory_path() : std::move(folder)) {}

// The run file was unlinked when it was created, so closing it frees its space.
ExternalSort::~ExternalSort() {
    if (runFile_ >= 0) ::close(runFile_);
}

// Under machine order the weights are the key bytes themselves, so the key is read from the front
// of the pair.
std::string_view ExternalSort::keyAt(const char* pair) const {
    return {order_.isMachine() ? pair : pair + sortLength_, keyLength_};
}

// The big-endian record number follows the key's weights, which take keyLength_ bytes.
std::uint32_t ExternalSort::recordAt(const char* pair) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pair + keyLength_);
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           bytes[3];
}

void ExternalSort::add(std::string_view key, char fill, std::uint32_t record) {
    // A full buffer is spilled before the new pair goes in, so slots_ never grows past capacity_.
    if (slots_.size() == capacity_) spill();
    if (slots_.empty()) {
        // Reserved once so that growing never holds two copies of a full buffer.
        buffer_.reserve(capacity_ * pairSize_);
        slots_.reserve(capacity_);
    }
    const std::size_t at = buffer_.size();
    buffer_.resize(at + pairSize_);
    char* pair = buffer_.data() + at;
    // Longer keys are cut to keyLength_, and shorter ones are padded with fill.
    const std::size_t given = std::min(key.size(), keyLength_);
    std::memcpy(pair, key.data(), given);
    std::memset(pair + given, fill, keyLength_ - given);
    // The raw key is copied behind the sort bytes before weigh rewrites the front in place.
    if (!order_.isMachine()) {
        std::memcpy(pair + sortLength_, pair, keyLength_);
        order_.weigh(std::span(reinterpret_cast<std::uint8_t*>(pair), keyLength_));
    }
    const unsigned char recordBytes[4] = {std::uint8_t(record >> 24), std::uint8_t(record >> 16),
                                          std::uint8_t(record >> 8), std::uint8_t(record)};
    std::memcpy(pair + keyLength_, recordBytes, 4);
    // Example: key length 2, key "AB" and record 5 give sort bytes 41 42 00 00 00 05 and the
    // prefix 0x4142000000050000; positions past sortLength_ count as 0.
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < sortLength_ ? std::uint8_t(pair[i]) : 0);
    // The index is the pair's position in buffer_, which pairAt turns back into an address.
    slots_.push_back({prefix, std::uint32_t(slots_.size())});
}

void ExternalSort::sortBuffer() {
    // Slots compare by prefix first. Only on a tie are the sort bytes after the first 8 compared,
    // and when sortLength_ is 8 or less the prefix decides alone.
    const std::size_t rest = sortLength_ > 8 ? sortLength_ - 8 : 0;
    std::sort(slots_.begin(), slots_.end(), [&](const Slot& a, const Slot& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return rest && std::memcmp(pairAt(a) + 8, pairAt(b) + 8, rest) < 0;
    });
}

void ExternalSort::spill() {
    // The run file is made on the first spill only and unlinked at once, so it goes away when
    // closed even if the process ends early.
    if (runFile_ < 0) {
        std::string pattern = (folder_ / "kxcdx-sort-XXXXXX").string();
        runFile_ = ::mkstemp(pattern.data());
        if (runFile_ < 0) ioFailure("cannot create a sort file in " + folder_.string());
        ::unlink(pattern.c_str());
    }
    sortBuffer();
    // Pairs are copied in slot order so that the run on disk is sorted.
    std::vector<char> sorted(buffer_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        std::memcpy(sorted.data() + i * pairSize_, pairAt(slots_[i]), pairSize_);
    // Runs lie back to back, and each starts where the previous one ended.
    const std::uint64_t begin = runs_.empty() ? 0 : runs_.back().second;
    std::size_t done = 0;
    while (done < sorted.size()) {
        ssize_t n = ::pwrite(runFile_, sorted.data() + done, sorted.size() - done, off_t(begin + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ioFailure("cannot write a sort run");
        done += std::size_t(n);
    }
    runs_.emplace_back(begin, begin + sorted.size());
    buffer_.clear();
    slots_.clear();
}

void ExternalSort::finish(const Sink& sink) {
    // Without runs, the buffer is sorted and handed to the sink in place, and no file is touched.
    if (runs_.empty()) {
        sortBuffer();
        for (const Slot& slot : slots_)
            sink(keyAt(pairAt(slot)), recordAt(pairAt(slot)));
        return;
    }
    if (!slots_.empty()) spill();
    // The buffers are released, not just cleared, so their memory is free during the merge.
    buffer_ = {};
    slots_ = {};
    std::vector<RunReader> readers;
    for (auto [begin, end] : runs_) {
        readers.emplace_back(runFile_, begin, end, pairSize_);
        readers.back().fill();
    }
    // priority_queue keeps its greatest element on top. This comparator returns true when b's pair
    // sorts before a's, so the reader with the smallest pair stays on top.
    auto after = [&](std::size_t a, std::size_t b) {
        return std::memcmp(readers[b].current(), readers[a].current(), sortLength_) < 0;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(after)> heap(after);
    for (std::size_t i = 0; i < readers.size(); ++i)
        heap.push(i);
    while (!heap.empty()) {
        const std::size_t i = heap.top();
        heap.pop();
        const char* r = readers[i].current();
        sink(keyAt(r), recordAt(r));
        readers[i].advance();
        // Every run holds at least one pair, because spills happen only with pairs in the buffer.
        // A reader leaves the heap once its run is exhausted, and the loop ends when all readers
        // are exhausted.
        if (readers[i].current()) heap.push(i);
    }
}

}  // namespace kx::db::cdx
