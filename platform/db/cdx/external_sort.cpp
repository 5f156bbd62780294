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

constexpr std::size_t kRunReadBytes = 64 * 1024;

[[noreturn]] void ioFailure(const std::string& what) {
    throw CdxError(CdxError::Code::Io, what + ": " + std::strerror(errno));
}

// Reads one sorted run back in chunks.
class RunReader {
  public:
    RunReader(int fd, std::uint64_t begin, std::uint64_t end, std::size_t recordSize)
        : fd_(fd), next_(begin), end_(end), recordSize_(recordSize) {}

    // The current record, or nullptr when the run is exhausted.
    const char* current() const { return position_ < chunk_.size() ? chunk_.data() + position_ : nullptr; }
    void advance() {
        position_ += recordSize_;
        if (position_ >= chunk_.size()) fill();
    }
    void fill() {
        const std::size_t want =
            std::min<std::uint64_t>(end_ - next_, kRunReadBytes / recordSize_ * recordSize_);
        chunk_.resize(want);
        position_ = 0;
        std::size_t done = 0;
        while (done < want) {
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

ExternalSort::ExternalSort(std::size_t keyLength, Less less, std::size_t memoryBudget,
                           std::filesystem::path folder)
    : keyLength_(keyLength),
      recordSize_(keyLength + 4),
      less_(std::move(less)),
      capacity_(std::max<std::size_t>(memoryBudget / (recordSize_ + sizeof(std::uint32_t)), 2)),
      folder_(folder.empty() ? std::filesystem::temp_directory_path() : std::move(folder)) {}

ExternalSort::~ExternalSort() {
    if (runFile_ >= 0) ::close(runFile_);
}

std::uint32_t ExternalSort::recordAt(const char* record) const {
    std::uint32_t value;
    std::memcpy(&value, record + keyLength_, 4);
    return value;
}

void ExternalSort::add(std::string_view key, std::uint32_t record) {
    if (order_.size() == capacity_) spill();
    if (order_.empty()) {
        // Reserved once so that growing never holds two copies of a full buffer.
        buffer_.reserve(capacity_ * recordSize_);
        order_.reserve(capacity_);
    }
    const std::size_t at = buffer_.size();
    buffer_.resize(at + recordSize_);
    std::memcpy(buffer_.data() + at, key.data(), keyLength_);
    std::memcpy(buffer_.data() + at + keyLength_, &record, 4);
    order_.push_back(std::uint32_t(order_.size()));
}

void ExternalSort::sortBuffer() {
    const char* base = buffer_.data();
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const char* ra = base + std::size_t(a) * recordSize_;
        const char* rb = base + std::size_t(b) * recordSize_;
        return less_(keyAt(ra), recordAt(ra), keyAt(rb), recordAt(rb));
    });
}

void ExternalSort::spill() {
    if (runFile_ < 0) {
        std::string pattern = (folder_ / "kxcdx-sort-XXXXXX").string();
        runFile_ = ::mkstemp(pattern.data());
        if (runFile_ < 0) ioFailure("cannot create a sort file in " + folder_.string());
        ::unlink(pattern.c_str());
    }
    sortBuffer();
    std::vector<char> sorted(buffer_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::memcpy(sorted.data() + i * recordSize_, buffer_.data() + std::size_t(order_[i]) * recordSize_,
                    recordSize_);
    }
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
    order_.clear();
}

void ExternalSort::finish(const Sink& sink) {
    if (runs_.empty()) {
        sortBuffer();
        for (std::uint32_t i : order_) {
            const char* r = buffer_.data() + std::size_t(i) * recordSize_;
            sink(keyAt(r), recordAt(r));
        }
        return;
    }
    if (!order_.empty()) spill();
    buffer_ = {};
    order_ = {};
    std::vector<RunReader> readers;
    for (auto [begin, end] : runs_) {
        readers.emplace_back(runFile_, begin, end, recordSize_);
        readers.back().fill();
    }
    auto after = [&](std::size_t a, std::size_t b) {
        const char* ra = readers[a].current();
        const char* rb = readers[b].current();
        return less_(keyAt(rb), recordAt(rb), keyAt(ra), recordAt(ra));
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
        if (readers[i].current()) heap.push(i);
    }
}

}  // namespace kx::db::cdx
