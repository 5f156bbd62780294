#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace kx::db::cdx {

// Sorts fixed-length (key, record) pairs within a memory budget: each full buffer is sorted and written as a
// run to an unlinked temporary file, and the runs are merged at the end.
class ExternalSort {
  public:
    using Less = std::function<bool(std::string_view keyA, std::uint32_t recordA, std::string_view keyB,
                                    std::uint32_t recordB)>;
    using Sink = std::function<void(std::string_view key, std::uint32_t record)>;

    ExternalSort(std::size_t keyLength, Less less, std::size_t memoryBudget, std::filesystem::path folder);
    ~ExternalSort();
    ExternalSort(const ExternalSort&) = delete;
    ExternalSort& operator=(const ExternalSort&) = delete;

    void add(std::string_view key, std::uint32_t record);
    // Hands every pair to `sink` in order.
    void finish(const Sink& sink);

  private:
    std::string_view keyAt(const char* record) const { return {record, keyLength_}; }
    std::uint32_t recordAt(const char* record) const;
    void sortBuffer();
    void spill();

    std::size_t keyLength_;
    std::size_t recordSize_;
    Less less_;
    std::size_t capacity_;
    std::filesystem::path folder_;
    std::vector<char> buffer_;
    std::vector<std::uint32_t> order_;
    int runFile_ = -1;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> runs_;  // byte ranges in the run file
};

}  // namespace kx::db::cdx
