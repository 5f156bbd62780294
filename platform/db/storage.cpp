/*
 * Implements the in-memory Storage over a byte vector that grows when written past its end.
 */
#include "platform/db/storage.h"

#include <algorithm>

namespace kx::db {

// Reading at or past the end gives 0; otherwise the count is clipped, so 10 bytes asked at offset
// 95 of a 100-byte file gives 5.
std::size_t MemoryStorage::readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (offset >= bytes_.size()) return 0;
    std::size_t count = std::min<std::uint64_t>(into.size(), bytes_.size() - offset);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count, into.begin());
    return count;
}

void MemoryStorage::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    // A write past the end grows the vector first, zero-filling any gap before offset.
    if (offset + bytes.size() > bytes_.size()) bytes_.resize(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace kx::db
