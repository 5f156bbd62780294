#include "tables/waits.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/rt/clock.h"

namespace kx::tables {

void SEGUNDOS(double n) {
    rt::Clock& clock = rt::clock();
    const double wanted = n * 1000.0;
    const std::uint32_t start = clock.tickCount();
    for (;;) {
        const std::uint32_t elapsed = clock.tickCount() - start;
        if (elapsed >= wanted) return;
        // Sleeping in short slices instead of spinning keeps the processor free and the test clock moving.
        const double left = wanted - elapsed;
        clock.sleep(std::chrono::milliseconds(
            std::max<std::int64_t>(1, std::min<std::int64_t>(10, std::int64_t(left)))));
    }
}

}  // namespace kx::tables
