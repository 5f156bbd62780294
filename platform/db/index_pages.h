#pragma once
// The pages of an index file as the cdx library reads and writes them, over the engine's own open of the
// file: failures of the system raise EngineErrors with the Windows code (112 for a full disk).

#include <string>

#include "platform/db/cdx/page_file.h"
#include "platform/os/file.h"

namespace kx::db {

class IndexPages final : public cdx::PageFile {
  public:
    IndexPages(os::File& file, std::string name) : file_(file), name_(std::move(name)) {}

    void read(std::uint64_t offset, std::span<std::uint8_t> out) override;
    void write(std::uint64_t offset, std::span<const std::uint8_t> data) override;
    std::uint64_t size() override;
    void truncate(std::uint64_t size) override;
    void flush() override;

  private:
    os::File& file_;
    std::string name_;
};

}  // namespace kx::db
