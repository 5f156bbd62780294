#pragma once
// The records that functions called by name (os::callNative) take by reference: texts whose bytes are laid
// out as Windows lays the structure out, 32-bit little-endian fields.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/os/native_calls.h"

namespace kx::kit {

// The record passed by reference at `index` when it has at least `size` bytes (a longer buffer is cut to the
// record, as Windows reads only the record), else nothing.
inline std::string* NativeRecord(std::span<os::NativeValue> a, std::size_t index, std::size_t size) {
    if (index >= a.size()) return nullptr;
    auto* text = std::get_if<std::string>(&a[index]);
    return text && text->size() >= size ? text : nullptr;
}

inline std::int32_t ReadInt32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

inline void WriteInt32(std::string& bytes, std::size_t at, std::int64_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace kx::kit
