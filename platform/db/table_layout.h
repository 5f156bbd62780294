#pragma once
// The header and field descriptors of a DBF table: what the bytes before the first record say.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kx::db {

inline constexpr std::size_t kHeaderPrefix = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr std::size_t kBacklinkSize = 263;
inline constexpr std::uint8_t kDescriptorEnd = 0x0D;
inline constexpr std::uint8_t kEndOfFile = 0x1A;
inline constexpr std::uint8_t kLiveFlag = ' ';
inline constexpr std::uint8_t kDeletedFlag = '*';

// Version byte values this engine writes.
inline constexpr std::uint8_t kVersionPlain = 0x03;
inline constexpr std::uint8_t kVersionWithMemo = 0xF5;

// Table flags, header byte 28.
inline constexpr std::uint8_t kFlagProductionIndex = 0x01;
inline constexpr std::uint8_t kFlagHasMemo = 0x02;

// Code-page mark for Windows 1252, header byte 29.
inline constexpr std::uint8_t kCodePage1252 = 0x03;

struct FieldDescriptor {
    std::string name;  // upper case, without the NUL padding
    char type = 'C';
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
    std::uint8_t flags = 0;    // byte 18: 0x01 system, 0x02 nullable, 0x04 binary
    std::uint16_t offset = 0;  // inside the record; the deletion flag is byte 0

    bool isSystem() const { return (flags & 0x01) != 0; }
    // Whether the field holds a pointer into the memo file.
    bool isMemo() const {
        return type == 'M' || type == 'G' || type == 'P' || type == 'W' || (type == 'B' && length == 10);
    }
};

struct TableLayout {
    std::uint8_t version = kVersionPlain;
    int updateYear = 0;  // full year
    int updateMonth = 1;
    int updateDay = 1;
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 1;
    std::uint8_t tableFlags = 0;
    std::uint8_t codePage = kCodePage1252;
    // Every descriptor in file order, hidden system fields (_NullFlags) included.
    std::vector<FieldDescriptor> fields;

    bool isVisualFox() const { return version == 0x30 || version == 0x31 || version == 0x32; }
    bool hasMemoFields() const;
    // Offset of record n (1-based).
    std::uint64_t recordOffset(std::uint32_t recno) const {
        return headerLength + std::uint64_t(recno - 1) * recordLength;
    }
};

// A field as a structure array row gives it: {name, type, length, decimals}.
struct FieldSpec {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

// The header length named by the first 32 bytes, so that a reader knows how much more to read.
std::uint16_t headerLengthOf(std::span<const std::uint8_t> prefix);

// Reads and checks the header and descriptors. fileSize is the size of the whole file, used to check that the
// header's counts fit the file. Raises a corruption error with a clear description otherwise.
TableLayout parseLayout(std::span<const std::uint8_t> header, std::uint64_t fileSize);

// Builds the layout of a new table from its structure, checking names, types, widths and decimals.
TableLayout layoutFor(const std::vector<FieldSpec>& structure);

// The header bytes (headerLength of them) of a layout.
std::vector<std::uint8_t> encodeLayout(const TableLayout& layout);

// The first 32 bytes only: version, date, counts and flags, rewritten after appends.
std::vector<std::uint8_t> encodeHeaderPrefix(const TableLayout& layout);

}  // namespace kx::db
