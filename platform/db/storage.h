#pragma once
// The bytes of one table or memo file, read and written by position. The engine's files, the buffered layer
// over them and the in-memory files of tests and fuzzing all speak this interface.

#include <cstdint>
#include <span>
#include <vector>

namespace kx::db {

class Storage {
  public:
    virtual ~Storage() = default;
    // Reads up to into.size() bytes at offset; returns how many there were (fewer at the end of the file).
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
    virtual void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    virtual std::uint64_t size() = 0;
    // Cuts or extends the file to exactly newSize bytes.
    virtual void resize(std::uint64_t newSize) = 0;
    // Hands buffered writes to the operating system.
    virtual void flush() = 0;
    // Hands them over and makes everything written durable (on the disk, past a power cut).
    virtual void sync() = 0;
};

// A file held in memory.
class MemoryStorage final : public Storage {
  public:
    MemoryStorage() = default;
    explicit MemoryStorage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    std::uint64_t size() override { return bytes_.size(); }
    void resize(std::uint64_t newSize) override { bytes_.resize(newSize); }
    void flush() override {}
    void sync() override {}

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kx::db
