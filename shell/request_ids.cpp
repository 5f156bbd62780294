/*
 * Each id is the tick count, or one past the previous id when the clock has not moved beyond it.
 */
#include "shell/request_ids.h"

#include <algorithm>

#include "platform/rt/clock.h"

namespace kx::shell {

std::uint32_t NewRequestId() {
    static std::uint32_t last = 0;
    std::uint32_t tick = kx::rt::clock().tickCount();
    last = last == 0 ? tick : std::max(tick, last + 1);
    return last;
}

}  // namespace kx::shell
