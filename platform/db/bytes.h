#pragma once
// Fixed-width integers in the byte orders of the table files: DBF headers and binary fields are
// little-endian, the memo file's header and block headers big-endian.

#include <cstdint>
#include <span>

namespace kx::db {

inline std::uint32_t readLe(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

inline std::uint64_t readLe64(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

inline std::uint32_t readBe(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::uint8_t byte : bytes)
        value = (value << 8) | byte;
    return value;
}

inline void writeLe(std::span<std::uint8_t> into, std::uint64_t value) {
    for (auto& byte : into) {
        byte = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

inline void writeBe(std::span<std::uint8_t> into, std::uint32_t value) {
    for (std::size_t i = into.size(); i-- > 0;) {
        into[i] = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

}  // namespace kx::db
