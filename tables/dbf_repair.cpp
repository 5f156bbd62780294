/*
 * Repairs a DBF table's header in place. The file is opened exclusively and the 32-byte header is
 * read for the record count, header length and record length. Reserved bytes of each field
 * descriptor are zeroed. The file is then truncated to header length plus records times record
 * length, and an end-of-file mark is written. The result carries the values read and whether the
 * descriptors were rewritten.
 */
#include "tables/dbf_repair.h"

#include <array>
#include <cstddef>

#include "platform/os/file.h"
#include "platform/os/windows_path.h"

namespace kx::tables {
namespace {

constexpr std::size_t kDescriptorSize = 32;
constexpr std::byte kDescriptorsEnd{0x0D};
constexpr std::byte kEndOfFile{0x1A};

using Block = std::array<std::byte, kDescriptorSize>;

// Reads size bytes starting at offset, least significant first. For example, bytes 0x34 0x12 give
// 0x1234.
std::uint32_t little(const Block& bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | std::to_integer<std::uint32_t>(bytes[offset + i]);
    return value;
}

void clearReservedBytes(Block& descriptor) {
    // Only bytes 18–19 and 24–31 change; bytes 20–23 and the rest of each descriptor are kept.
    descriptor[18] = descriptor[19] = std::byte{0};
    for (std::size_t i = 24; i < kDescriptorSize; ++i)
        descriptor[i] = std::byte{0};
}

// Rewrites the descriptors that lie wholly inside the header; the records are never touched.
bool rewriteDescriptors(os::File& file, std::uint64_t headerLength) {
    bool lOk = false;
    // Stops at the 0x0D terminator, at a short read, or at the first descriptor that would run
    // past headerLength.
    for (std::uint64_t offset = kDescriptorSize; offset + kDescriptorSize <= headerLength;
         offset += kDescriptorSize) {
        Block descriptor{};
        auto read = file.readAt(offset, descriptor);
        if (!read || *read < kDescriptorSize || descriptor[0] == kDescriptorsEnd) break;
        clearReservedBytes(descriptor);
        // lOk reflects the last write, so a header whose first descriptor slot is the terminator
        // gives false.
        lOk = file.writeAt(offset, descriptor) == os::WinError::None;
        if (!lOk) break;
    }
    return lOk;
}

void repairLength(os::File& file, std::uint64_t nSize, std::uint64_t nExpected) {
    // A file already of the expected length is left untouched. Otherwise it is cut at nExpected
    // and marked there. For example, a header of 130 plus 10 records of 50 gives 630.
    if (nSize == nExpected) return;
    if (file.truncate(nExpected) != os::WinError::None) return;
    std::array<std::byte, 1> mark{kEndOfFile};
    file.writeAt(nExpected, mark);
}

}  // namespace

rt::Value TableInfoRepair::toArray() const {
    return rt::Value::arrayOf({rt::Value::logical(lOk), rt::Value::integer(nRecords),
                               rt::Value::integer(nRecLen), rt::Value::integer(nExpected),
                               rt::Value::integer(nSize)});
}

TableInfoRepair REWRITETABLEINFO(std::string_view cFile) {
    TableInfoRepair result;
    auto path = os::resolvePath(cFile);
    if (!path) return result;
    auto opened = os::File::open(*path, os::Access::ReadWrite, os::Share::Exclusive);
    if (!opened) return result;
    os::File& file = *opened;
    auto size = file.size();
    if (!size) return result;
    result.nSize = std::int64_t(*size);

    Block header{};
    auto read = file.readAt(0, header);
    if (!read || *read < kDescriptorSize) return result;
    result.nRecords = little(header, 4, 4);
    std::uint32_t headerLength = little(header, 8, 2);
    result.nRecLen = little(header, 10, 2);

    result.lOk = rewriteDescriptors(file, headerLength);
    // Computed in 64 bits, so a large count times length cannot overflow.
    std::uint64_t expected = headerLength + std::uint64_t(result.nRecords) * std::uint64_t(result.nRecLen);
    result.nExpected = std::int64_t(expected);
    repairLength(file, *size, expected);
    return result;
}

void __DUMMY_DBFREPAIR() {}

}  // namespace kx::tables
