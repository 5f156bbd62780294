/*
 * Turns a Frame into its 40-byte little-endian header followed by the data, and parses it back.
 * Before any field is filled in, the parser checks the size, magic, version, kind and cbData.
 */
#include "platform/os/ipc_frame.h"

namespace kx::os {
namespace {

// Least significant byte first: 0x01020304 appends 04 03 02 01.
void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// `field` is the header's 32-bit slot number, so field 9 (cbData) reads bytes 36 to 39.
std::uint32_t get32(std::string_view bytes, std::size_t field) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[field * 4 + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::string encodeFrame(const Frame& frame) {
    std::string out;
    out.reserve(kFrameHeaderSize + frame.data.size());
    for (std::uint32_t field :
         {kFrameMagic, kFrameVersion, static_cast<std::uint32_t>(frame.kind), frame.sequence, frame.target,
          frame.message, frame.wParam, static_cast<std::uint32_t>(frame.lParam), frame.dwData,
          static_cast<std::uint32_t>(frame.data.size())})
        put32(out, field);
    out += frame.data;
    return out;
}

std::variant<Frame, std::string> decodeFrame(std::string_view bytes) {
    if (bytes.size() < kFrameHeaderSize) return std::string("short header");
    // The size limit is checked before any header field, so an oversize buffer is refused whatever
    // it holds.
    if (bytes.size() > kMaxFrameSize) return std::string("larger than 64 KiB");
    if (get32(bytes, 0) != kFrameMagic) return std::string("wrong magic");
    if (get32(bytes, 1) != kFrameVersion) return std::string("unknown version");
    std::uint32_t kind = get32(bytes, 2);
    if (kind < 1 || kind > 4) return std::string("unknown kind");
    // cbData must equal the trailing byte count exactly; a 50-byte frame needs cbData 10.
    if (get32(bytes, 9) != bytes.size() - kFrameHeaderSize)
        return std::string("cbData unlike the bytes received");
    Frame frame;
    frame.kind = static_cast<FrameKind>(kind);
    frame.sequence = get32(bytes, 3);
    frame.target = get32(bytes, 4);
    frame.message = get32(bytes, 5);
    frame.wParam = get32(bytes, 6);
    // lParam keeps its sign through the unsigned field: -1 travels as 0xFFFFFFFF.
    frame.lParam = static_cast<std::int32_t>(get32(bytes, 7));
    frame.dwData = get32(bytes, 8);
    frame.data = std::string(bytes.substr(kFrameHeaderSize));
    return frame;
}

}  // namespace kx::os
