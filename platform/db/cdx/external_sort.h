#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/db/cdx/collation.h"

namespace kx::db::cdx {

// Sorts fixed-length (key, record) pairs by key in a collation's order, then by record number, within a
// memory budget: each full buffer is sorted and written as a run to an unlinked temporary file, and the runs
// are merged at the end. Each key is translated into its weights once, when it is added, so that the sort
// compares bytes.
class ExternalSort {
  public:
    using Sink = std::function<void(std::string_view key, std::uint32_t record)>;

    ExternalSort(std::size_t keyLength, const Collation& order, std::size_t memoryBudget,
                 std::filesystem::path folder);
    ~ExternalSort();
    ExternalSort(const ExternalSort&) = delete;
    ExternalSort& operator=(const ExternalSort&) = delete;

    // A key shorter than the key length is padded with fill.
    void add(std::string_view key, char fill, std::uint32_t record);
    // Hands every pair to `sink` in order.
    void finish(const Sink& sink);

  private:
    // Where a pair sits in the buffer, with its first sort bytes as a number (most pairs differ there).
    struct Slot {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    // A pair is stored as its sort bytes (the key's weights, then the record number big-endian), followed by
    // the key's own bytes unless the weights are the bytes themselves.
    std::string_view keyAt(const char* pair) const;
    std::uint32_t recordAt(const char* pair) const;
    const char* pairAt(const Slot& slot) const {
        return buffer_.data() + std::size_t(slot.index) * pairSize_;
    }
    void sortBuffer();
    void spill();

    std::size_t keyLength_;
    const Collation& order_;
    std::size_t sortLength_;
    std::size_t pairSize_;
    std::size_t capacity_;
    std::filesystem::path folder_;
    std::vector<char> buffer_;
    std::vector<Slot> slots_;
    int runFile_ = -1;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> runs_;  // byte ranges in the run file
};

}  // namespace kx::db::cdx
