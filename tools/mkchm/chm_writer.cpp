/*
 * ChmBytes writes the 0x60-byte header and the 0x18-byte section 0 right after it. Next comes the
 * directory, an ITSP header followed by one PMGL listing chunk, and then the content, made of
 * every entry's bytes concatenated in the order given. The header's offsets are computed from the
 * directory's final size, so the directory is built first. The entries' offsets into the content
 * follow the same order, so listing and content stay aligned.
 */
#include "tools/mkchm/chm_writer.h"

#include <cstdint>

namespace kx::mkchm {
namespace {

constexpr std::uint32_t kItsfLength = 0x60;
constexpr std::uint32_t kSection0Length = 0x18;
constexpr std::uint32_t kItspLength = 0x54;
constexpr std::uint32_t kChunkHeader = 0x14;
constexpr std::uint32_t kLanguage = 0x0409;
// Written as 0xFFFFFFFF where the directory has no such chunk or index.
constexpr std::int32_t kNone = -1;

// The header's and the directory's identifiers.
constexpr unsigned char kItsfGuid1[16] = {0x10, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11,
                                          0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
constexpr unsigned char kItsfGuid2[16] = {0x11, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11,
                                          0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
constexpr unsigned char kItspGuid[16] = {0x6A, 0x92, 0x02, 0x5D, 0x2E, 0x21, 0xD0, 0x11,
                                         0x9D, 0xF9, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};

void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putGuid(std::string& out, const unsigned char (&guid)[16]) {
    out.append(reinterpret_cast<const char*>(guid), 16);
}

// Seven bits a byte, most significant first, the high bit set on every byte but the last.
void putEncInt(std::string& out, std::uint64_t value) {
    // 300 gives 0x2C for its low seven bits and 0x82 for the remaining 2 with the high bit set, so
    // it is written 82 2C. 0 is a single 00 byte.
    std::string bytes(1, static_cast<char>(value & 0x7F));
    for (value >>= 7; value != 0; value >>= 7)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += bytes;
}

// The listing chunk's entries: name, content section 0, offset in the section, length.
std::string entriesOf(const std::vector<ChmEntry>& aEntries) {
    std::string entries;
    // Offsets add up: files of 10 and 20 bytes sit at 0 and 10 in the content.
    std::uint64_t offset = 0;
    for (const ChmEntry& entry : aEntries) {
        putEncInt(entries, entry.cName.size());
        entries += entry.cName;
        putEncInt(entries, 0);
        putEncInt(entries, offset);
        putEncInt(entries, entry.cBytes.size());
        offset += entry.cBytes.size();
    }
    return entries;
}

}  // namespace

std::string ChmBytes(const std::vector<ChmEntry>& aEntries) {
    const std::string entries = entriesOf(aEntries);
    // One chunk holds every entry and, at its end, the count of entries.
    std::uint32_t chunk = 0x1000;
    // This doubles from 4096 until the 20-byte chunk header, the entries and the 2-byte count fit.
    // For example, 5000 bytes of entries need 8192.
    while (chunk < kChunkHeader + entries.size() + 2)
        chunk *= 2;

    std::string directory;
    directory += "ITSP";
    put32(directory, 1);
    put32(directory, kItspLength);
    put32(directory, 0x0A);
    put32(directory, chunk);
    put32(directory, 2);                                  // quick-reference density
    put32(directory, 1);                                  // index depth: no index chunks
    put32(directory, static_cast<std::uint32_t>(kNone));  // index root
    put32(directory, 0);                                  // first listing chunk
    put32(directory, 0);                                  // last listing chunk
    put32(directory, static_cast<std::uint32_t>(kNone));
    put32(directory, 1);  // chunks
    put32(directory, kLanguage);
    putGuid(directory, kItspGuid);
    put32(directory, kItspLength);
    for (int i = 0; i < 3; ++i)
        put32(directory, static_cast<std::uint32_t>(kNone));
    // Padding of chunk - used - 2 bytes plus the 2-byte count fills the chunk to exactly its size.
    const std::uint32_t used = kChunkHeader + static_cast<std::uint32_t>(entries.size());
    directory += "PMGL";
    put32(directory, chunk - used);  // free space, the entry count at its end included
    put32(directory, 0);
    put32(directory, static_cast<std::uint32_t>(kNone));  // previous chunk
    put32(directory, static_cast<std::uint32_t>(kNone));  // next chunk
    directory += entries;
    directory.append(chunk - used - 2, '\0');
    // The entry count goes in two bytes, low byte first, at the chunk's very end.
    directory += static_cast<char>(aEntries.size() & 0xFF);
    directory += static_cast<char>((aEntries.size() >> 8) & 0xFF);

    std::string content;
    for (const ChmEntry& entry : aEntries)
        content += entry.cBytes;

    const std::uint64_t section0 = kItsfLength;
    const std::uint64_t directoryOffset = section0 + kSection0Length;
    // The directory is 0x54 bytes plus the chunk. With a 4096-byte chunk it takes 0x1054 bytes, so
    // the content starts at 0x78 + 0x1054 = 0x10CC.
    const std::uint64_t contentOffset = directoryOffset + directory.size();
    const std::uint64_t fileSize = contentOffset + content.size();

    std::string out;
    out += "ITSF";
    put32(out, 3);
    put32(out, kItsfLength);
    put32(out, 1);
    put32(out, 0);  // time stamp
    put32(out, kLanguage);
    putGuid(out, kItsfGuid1);
    putGuid(out, kItsfGuid2);
    put64(out, section0);
    put64(out, kSection0Length);
    put64(out, directoryOffset);
    put64(out, directory.size());
    put64(out, contentOffset);
    // The remaining fields, up to the last put32, form section 0, 0x18 bytes in all, and end with
    // the file's total size.
    put32(out, 0x01FE);
    put32(out, 0);
    put64(out, fileSize);
    put32(out, 0);
    put32(out, 0);
    return out + directory + content;
}

}  // namespace kx::mkchm
