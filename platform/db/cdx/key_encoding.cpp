/*
 * Builds fixed-length key bytes for each key type so that byte order matches value order, and
 * turns numeric keys back into doubles.
 */
#include "platform/db/cdx/key_encoding.h"

#include <bit>
#include <cstring>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {

char fillByte(KeyType type) {
    return type == KeyType::Character ? ' ' : '\0';
}

std::string characterKey(std::string_view text, std::size_t keyLength) {
    std::string key(text.substr(0, keyLength));
    key.resize(keyLength, ' ');
    return key;
}

std::string numericKey(double value) {
    // -0.0 == 0.0 holds, so +0 is stored for both.
    if (value == 0.0) value = 0.0;  // folds -0 into +0
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // Example: 1.0 (0x3FF0...) becomes 0xBFF0..., while -1.0 (0xBFF0...) inverts to 0x400F..., so
    // -1 sorts first.
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
    std::string key(8, '\0');
    for (int i = 0; i < 8; ++i)
        key[i] = static_cast<char>(bits >> (56 - 8 * i));
    return key;
}

double decodeNumericKey(std::string_view key) {
    if (key.size() != 8) throw CdxError(CdxError::Code::BadArgument, "a numeric key has 8 bytes");
    std::uint64_t bits = 0;
    for (char c : key)
        bits = (bits << 8) | std::uint8_t(c);
    // A set top bit means the value was not negative. Clearing that bit, or inverting all bits
    // otherwise, undoes numericKey.
    bits = (bits >> 63) ? bits & ~(std::uint64_t{1} << 63) : ~bits;
    return std::bit_cast<double>(bits);
}

std::string dateKey(std::int64_t julianDay) {
    return numericKey(static_cast<double>(julianDay));
}

std::string logicalKey(bool value) {
    return value ? "T" : "F";
}

}  // namespace kx::db::cdx
