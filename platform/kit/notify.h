#pragma once
// The header of a WM_NOTIFY notification (Windows' NMHDR): lParam points to it, or to a larger record that
// starts with it. Codes are negative, as Windows numbers them.

#include <cstdint>

namespace kx::kit {

struct NmHdr {
    std::uint32_t hwndFrom = 0;
    std::uint32_t idFrom = 0;
    int code = 0;
};

inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RETURN = -4;
inline constexpr int NM_RCLICK = -5;

}  // namespace kx::kit
