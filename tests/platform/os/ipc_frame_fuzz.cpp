// Arbitrary bytes as one packet on the link: the reader either drops them with a reason or gives a frame that
// encodes back to the same bytes.

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/ipc_link.h"

namespace {

int* linkPair() {
    static int pair[2] = {-1, -1};
    if (pair[0] < 0) {
        if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0) std::abort();
        int size = 1 << 20;
        setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        setsockopt(pair[1], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    return pair;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 200 * 1024) return 0;
    int* pair = linkPair();
    if (send(pair[0], data, size, 0) != static_cast<ssize_t>(size)) return 0;
    kx::os::LinkReceive received = kx::os::receiveLinkFrame(pair[1]);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    switch (received.status) {
        case kx::os::LinkReceive::Status::Frame:
            if (kx::os::encodeFrame(received.frame) != bytes) std::abort();
            break;
        case kx::os::LinkReceive::Status::Dropped:
            if (received.reason.empty()) std::abort();
            break;
        default:
            std::abort();  // a packet was waiting
    }
    return 0;
}
