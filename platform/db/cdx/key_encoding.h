#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kx::db::cdx {

// What the key expression yields; it decides the fill byte of trailing compression and the key's length.
enum class KeyType {
    Character,  // text padded with blanks to the key length
    Numeric,    // 8 bytes: numbers, and dates as their Julian day number
    Logical,    // 1 byte: 'T' or 'F'
};

// The byte trailing compression strips and restores: blank for character keys, NUL for the others.
char fillByte(KeyType type);

// Text cut or padded with blanks to `keyLength` bytes.
std::string characterKey(std::string_view text, std::size_t keyLength);
// The sortable 8-byte form: big-endian IEEE double, top bit flipped for >= 0, all bits inverted for < 0;
// -0 becomes +0 first.
std::string numericKey(double value);
double decodeNumericKey(std::string_view key);
// A date as its Julian day number (0 for an empty date, which sorts before every real date).
std::string dateKey(std::int64_t julianDay);
std::string logicalKey(bool value);

}  // namespace kx::db::cdx
