/*
 * Converts text between CP1252 bytes and UTF-8. ToUtf8 turns each byte into a code point, through
 * kHigh for 0x80..0x9F and unchanged otherwise, and encodes it. ToCp1252 decodes each UTF-8
 * sequence and maps it back: unchanged below 0x80 and in 0xA0..0xFF, through a reverse search of
 * kHigh otherwise, and "?" when nothing matches.
 */
#include "platform/kit/utf8.h"

#include <array>
#include <cstdint>

namespace kx::kit {
namespace {

// Code points of CP1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t codePoint(unsigned char c) {
    // A byte with no character in the code page keeps its own value as a code point, so 0x81
    // becomes U+0081.
    if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80] ? kHigh[c - 0x80] : c;
    return c;
}

// Writes at most three bytes, since every code point reaching here is below 0x10000. For example,
// U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (unsigned char c : cp1252)
        appendUtf8(out, codePoint(c));
    return out;
}

std::string ToCp1252(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        // The sequence length comes from the lead byte alone. A stray continuation byte
        // (0x80..0xBF) in lead position counts as a two-byte lead.
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A sequence cut short at the end of the input stops the conversion, and the bytes left
        // over are dropped.
        if (i + len > utf8.size()) break;
        cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // E2 82 AC: the lead gives 0x02, then (0x02<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC.
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // Entries of 0 never match here, because cp is at least 0x80 at this point.
        for (std::size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] == cp) mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

}  // namespace kx::kit
