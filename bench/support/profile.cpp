#include "bench/support/profile.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace kx::bench {

bool smallProfile() {
    const char* profile = std::getenv("KX_BENCH_PROFILE");
    return profile != nullptr && std::string_view(profile) == "small";
}

std::uint32_t rowsFor(std::uint32_t largeCount) {
    return smallProfile() ? std::max<std::uint32_t>(1, largeCount / 10) : largeCount;
}

}  // namespace kx::bench
