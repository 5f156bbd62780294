#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/db/cdx/page.h"

namespace kx::db::cdx {

constexpr std::uint32_t kHeaderSize = 2 * kPageSize;  // fields, then the expression pool

constexpr std::uint8_t kOptionUnique = 0x01;
constexpr std::uint8_t kOptionFor = 0x08;
constexpr std::uint8_t kOptionCompact = 0x20;
constexpr std::uint8_t kOptionCompound = 0x40;
constexpr std::uint8_t kOptionDirectory = 0x80;

// The file header (whose tree is the tag directory) and every tag header share this layout.
struct HeaderPage {
    std::uint32_t root = 0;
    std::uint32_t freeList = 0;  // file header only; 0 = empty
    std::uint32_t counter = 0;   // file header only; big-endian on disk
    std::uint16_t keyLength = 0;
    std::uint8_t options = kOptionCompact | kOptionCompound;
    bool descending = false;
    std::string keyExpression;
    std::string forExpression;
};

using HeaderBytes = std::array<std::uint8_t, kHeaderSize>;

HeaderBytes encodeHeader(const HeaderPage& header);
// Decodes and checks the fields this library relies on; throws CdxError(Corrupt).
HeaderPage decodeHeader(const HeaderBytes& bytes);

// The free-list and counter fields in place, so that they change without rewriting the pool.
std::uint32_t readFreeList(const Page& firstPage);
void writeFreeList(Page& firstPage, std::uint32_t offset);
std::uint32_t readCounter(const Page& firstPage);
void writeCounter(Page& firstPage, std::uint32_t counter);
// The file header's count of unfinished changes, in reserved bytes 256-259 (little-endian) that other
// readers and writers leave alone; 0 in every file another writer made.
std::uint32_t readUnfinished(const Page& firstPage);
void writeUnfinished(Page& firstPage, std::uint32_t count);
std::uint32_t readRoot(const Page& firstPage);
void writeRoot(Page& firstPage, std::uint32_t root);

}  // namespace kx::db::cdx
