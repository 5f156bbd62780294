#pragma once
// A Storage over an open os::File; a failed system call raises an EngineError with its Windows code.

#include "platform/db/storage.h"
#include "platform/os/file.h"

namespace kx::db {

class FileStorage final : public Storage {
  public:
    explicit FileStorage(os::File& file) : file_(file) {}

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override;
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    std::uint64_t size() override;
    void resize(std::uint64_t newSize) override;
    void flush() override {}
    void sync() override;

  private:
    os::File& file_;
};

}  // namespace kx::db
