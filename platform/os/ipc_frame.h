#pragma once
// One message between processes: a header of ten 32-bit little-endian fields and cbData bytes after it, at
// most 64 KiB in all. The bytes of a WM_COPYDATA record travel exactly as the sender laid them out.
//
// | field    | Send / Post                      | Reply                                   | Request |
// |----------|----------------------------------|-----------------------------------------|---------------------|
// | magic    | "KXMF"                           |                                         | | | version  | 1
// |                                         |                     | | kind     | 1 send (answered), 2 post |
// 3                                       | 4                   | | sequence | the sender's number for the
// send | the number of the send it answers       | 0                   | | target   | the window handle | the
// window handle                       | the window handle   | | message  | the message number               |
// the message number                      | 1 show, 2 raise     | | wParam   | wParam | 0, or 1400 when the
// window is gone      | show state for 1    | | lParam   | lParam (a number, never an address) | the
// handler's result                 | 0                   | | dwData   | WM_COPYDATA: the record's code   | 1
// when the handler answered a number    | 0                   | | cbData   | the size of the bytes after the
// header                                                       |

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kx::os {

enum class FrameKind : std::uint32_t { Send = 1, Post = 2, Reply = 3, Request = 4 };
enum class FrameRequest : std::uint32_t { Show = 1, Raise = 2 };

inline constexpr std::uint32_t kFrameMagic = 0x464D584B;  // "KXMF" in the file's byte order
inline constexpr std::uint32_t kFrameVersion = 1;
inline constexpr std::size_t kFrameHeaderSize = 40;
inline constexpr std::size_t kMaxFrameSize = 64 * 1024;

struct Frame {
    FrameKind kind = FrameKind::Send;
    std::uint32_t sequence = 0;
    std::uint32_t target = 0;
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;
    std::uint32_t dwData = 0;
    std::string data;
};

// The frame's bytes; the caller keeps data within kMaxFrameSize - kFrameHeaderSize.
std::string encodeFrame(const Frame& frame);
// The frame in `bytes`, or why they are not one.
std::variant<Frame, std::string> decodeFrame(std::string_view bytes);

}  // namespace kx::os
