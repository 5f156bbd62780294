#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace kx::db::cdx {

constexpr std::uint32_t kPageSize = 512;
constexpr std::uint32_t kNoPage = 0xFFFFFFFF;  // "no sibling" in node headers
constexpr std::uint16_t kMaxKeyLength = 240;   // the longest key two interior entries still fit around

using Page = std::array<std::uint8_t, kPageSize>;

// Node attributes (bytes 0-1): bit 0 root, bit 1 leaf.
constexpr std::uint16_t kRootBit = 1;
constexpr std::uint16_t kLeafBit = 2;

// The 12 bytes every node starts with.
struct NodeLinks {
    std::uint16_t attributes = 0;
    std::uint32_t left = kNoPage;
    std::uint32_t right = kNoPage;
};

// How the keys of one tree look on the page: their length and the byte trailing compression strips.
struct KeyLayout {
    std::uint16_t keyLength = 0;
    char fill = ' ';
};

inline std::uint32_t readLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}
inline void writeLe(std::uint8_t* p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
inline std::uint32_t readBe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
inline void writeBe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (24 - 8 * i));
}

inline NodeLinks readLinks(const Page& page) {
    return {std::uint16_t(readLe(page.data(), 2)), readLe(page.data() + 4, 4), readLe(page.data() + 8, 4)};
}
inline void writeLinks(Page& page, const NodeLinks& links) {
    writeLe(page.data(), links.attributes, 2);
    writeLe(page.data() + 4, links.left, 4);
    writeLe(page.data() + 8, links.right, 4);
}
inline std::uint16_t keyCount(const Page& page) {
    return std::uint16_t(readLe(page.data() + 2, 2));
}

}  // namespace kx::db::cdx
