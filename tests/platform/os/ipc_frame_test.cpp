/*
 * Checks the byte layout of an encoded IPC frame, and checks that decodeFrame turns malformed
 * bytes into a reason string instead of a Frame. decodeFrame returns a variant that holds either
 * the Frame or that reason. copyData supplies one fully filled frame that both tests encode, and
 * each refusal case is built by altering the good encoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/os/ipc_frame.h"

namespace kx::os {
namespace {

Frame copyData() {
    Frame frame;
    frame.kind = FrameKind::Send;
    frame.sequence = 7;
    frame.target = 0x00040008;
    frame.message = 74;
    frame.wParam = 0x00080004;
    frame.lParam = -2;
    frame.dwData = 1013;
    frame.data = std::string("\x39\x30\x00\x00", 4);
    return frame;
}

TEST(IpcFrame, HeaderIsTenLittleEndianFieldsBeforeTheBytes) {
    std::string bytes = encodeFrame(copyData());
    // Ten four-byte fields make a 40-byte header, and the four data bytes bring the total to 44;
    // each field is little-endian, so lParam -2 appears as fe ff ff ff.
    std::string expected(
        "KXMF"
        "\x01\x00\x00\x00"  // version
        "\x01\x00\x00\x00"  // send
        "\x07\x00\x00\x00"
        "\x08\x00\x04\x00"
        "\x4a\x00\x00\x00"
        "\x04\x00\x08\x00"
        "\xfe\xff\xff\xff"
        "\xf5\x03\x00\x00"
        "\x04\x00\x00\x00"
        "\x39\x30\x00\x00",
        44);
    EXPECT_EQ(bytes, expected);
    auto decoded = decodeFrame(bytes);
    ASSERT_TRUE(std::holds_alternative<Frame>(decoded));
    const Frame& frame = std::get<Frame>(decoded);
    EXPECT_EQ(frame.lParam, -2);
    EXPECT_EQ(frame.dwData, 1013u);
    EXPECT_EQ(frame.data, copyData().data);
}

TEST(IpcFrame, BadFramesAreRefusedWithTheirReason) {
    std::string good = encodeFrame(copyData());
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Offsets follow the header: byte 0 starts the magic, 4 the version, 8 the kind, and 36 is the
    // low byte of the data count, here raised from 4 to 5 while only 4 bytes follow.
    std::string wrongMagic = good;
    wrongMagic[0] = 'k';
    std::string wrongVersion = good;
    wrongVersion[4] = 2;
    std::string unknownKind = good;
    unknownKind[8] = 5;
    std::string longerCount = good;
    longerCount[36] = 5;
    Frame huge = copyData();
    // One byte more than the largest data a frame may carry.
    huge.data.assign(kMaxFrameSize - kFrameHeaderSize + 1, 'x');
    for (const Case& c :
         {Case{"short header", good.substr(0, 39), "short header"},
          Case{"wrong magic", wrongMagic, "wrong magic"},
          Case{"wrong version", wrongVersion, "unknown version"},
          Case{"unknown kind", unknownKind, "unknown kind"},
          Case{"cbData larger than the bytes", longerCount, "cbData unlike the bytes received"},
          Case{"bytes after cbData", good + "x", "cbData unlike the bytes received"},
          Case{"over 64 KiB", encodeFrame(huge), "larger than 64 KiB"}}) {
        auto decoded = decodeFrame(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.name;
        EXPECT_EQ(std::get<std::string>(decoded), c.reason) << c.name;
    }
}

}  // namespace
}  // namespace kx::os
