#pragma once
// `kxpanel send`: finds a window by class and/or caption, sends it one message from a plain window of its
// own (whose handle is the wParam of a WM_COPYDATA), prints the result and every message that reaches its
// window meanwhile (and for --wait milliseconds after), one JSON line each. This is also how the outside
// test tool's request is sent.

#include <cstdint>
#include <optional>
#include <string>

namespace kx::kxpanel {

struct SendOptions {
    std::optional<std::string> cClass;    // UTF-8, as given
    std::optional<std::string> cCaption;  // UTF-8, as given
    bool lCopyData = false;
    std::uint32_t nCode = 0;  // --copydata
    std::string cBytes;       // --hex
    std::string cRegistered;  // --registered
    std::int64_t nWParam = 0;
    std::int64_t nLParam = 0;
    std::uint32_t nTimeoutMs = 5000;
    std::uint32_t nWaitMs = 0;
};

// 0 when the window answered; 1 when no window was found or the send failed (time-out, gone).
int RunSend(const SendOptions& options);

}  // namespace kx::kxpanel
