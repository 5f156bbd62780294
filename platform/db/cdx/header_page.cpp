/*
 * Encodes and decodes the two-page header shared by the file header and every tag header. Fixed
 * fields sit at the front of the first page, and the key and FOR expressions are stored as
 * NUL-terminated texts in the second page, the pool. The read and write helpers patch single
 * first-page fields in place, so the pool need not be rewritten.
 */
#include "platform/db/cdx/header_page.h"

#include <algorithm>
#include <cstring>

#include "platform/db/cdx/error.h"

namespace kx::db::cdx {
namespace {

// Pool offsets are relative to the start of the second page.
constexpr std::size_t kPool = kPageSize;
constexpr std::size_t kUnfinishedOffset = 256;

[[noreturn]] void corrupt(const char* what) {
    throw CdxError(CdxError::Code::Corrupt, std::string("damaged index header: ") + what);
}

// An offset past the pool gives empty text, and strnlen stops at the pool's end when no NUL is
// found.
std::string textAt(const HeaderBytes& bytes, std::size_t offset) {
    if (offset >= kPageSize) return {};
    const char* start = reinterpret_cast<const char*>(bytes.data() + kPool + offset);
    return std::string(start, strnlen(start, kPageSize - offset));
}

}  // namespace

HeaderBytes encodeHeader(const HeaderPage& header) {
    // Both lengths count their NUL, so a 300-byte key text and a 211-byte FOR text need 513 bytes
    // and are rejected. The zeroed array supplies the NULs.
    const std::size_t keyText = header.keyExpression.size() + 1;
    const std::size_t forText = header.forExpression.size() + 1;
    if (keyText + forText > kPageSize) {
        throw CdxError(CdxError::Code::BadArgument, "key and FOR expressions longer than 510 bytes together");
    }
    HeaderBytes bytes{};
    std::uint8_t* p = bytes.data();
    writeLe(p, header.root, 4);
    writeLe(p + 4, header.freeList, 4);
    writeBe32(p + 8, header.counter);
    writeLe(p + 12, header.keyLength, 2);
    p[14] = header.options;
    p[15] = 1;
    writeLe(p + 502, header.descending ? 1 : 0, 2);
    writeLe(p + 504, std::uint32_t(keyText), 2);
    writeLe(p + 506, std::uint32_t(forText), 2);
    writeLe(p + 508, 0, 2);
    // The FOR text starts right after the key text's NUL, and decodeHeader reads its offset from
    // this word.
    writeLe(p + 510, std::uint32_t(keyText), 2);
    std::memcpy(p + kPool, header.keyExpression.data(), header.keyExpression.size());
    std::memcpy(p + kPool + keyText, header.forExpression.data(), header.forExpression.size());
    return bytes;
}

HeaderPage decodeHeader(const HeaderBytes& bytes) {
    const std::uint8_t* p = bytes.data();
    HeaderPage header;
    header.root = readLe(p, 4);
    header.freeList = readLe(p + 4, 4);
    header.counter = readBe32(p + 8);
    header.keyLength = std::uint16_t(readLe(p + 12, 2));
    header.options = p[14];
    header.descending = readLe(p + 502, 2) != 0;
    // Pages without the compact bit, and key lengths of 0 or above kMaxKeyLength, are rejected
    // before any text is read.
    if (!(header.options & kOptionCompact)) corrupt("not a compact index");
    if (header.keyLength == 0 || header.keyLength > kMaxKeyLength) corrupt("key length out of range");
    // The FOR text follows the key text's NUL, whichever meaning a writer gave the words 504-509.
    header.keyExpression = textAt(bytes, 0);
    if (header.options & kOptionFor) {
        // Example: key text "NAME" with a stored offset of 0 gives max(0, 5), so the FOR text is
        // read from pool offset 5.
        header.forExpression =
            textAt(bytes, std::max<std::size_t>(readLe(p + 510, 2), header.keyExpression.size() + 1));
    }
    return header;
}

std::uint32_t readFreeList(const Page& firstPage) {
    return readLe(firstPage.data() + 4, 4);
}
void writeFreeList(Page& firstPage, std::uint32_t offset) {
    writeLe(firstPage.data() + 4, offset, 4);
}
// Unlike the other fields, the counter is stored big-endian.
std::uint32_t readCounter(const Page& firstPage) {
    return readBe32(firstPage.data() + 8);
}
void writeCounter(Page& firstPage, std::uint32_t counter) {
    writeBe32(firstPage.data() + 8, counter);
}
std::uint32_t readUnfinished(const Page& firstPage) {
    return readLe(firstPage.data() + kUnfinishedOffset, 4);
}
void writeUnfinished(Page& firstPage, std::uint32_t count) {
    writeLe(firstPage.data() + kUnfinishedOffset, count, 4);
}
std::uint32_t readRoot(const Page& firstPage) {
    return readLe(firstPage.data(), 4);
}
void writeRoot(Page& firstPage, std::uint32_t root) {
    writeLe(firstPage.data(), root, 4);
}

}  // namespace kx::db::cdx
