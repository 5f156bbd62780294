/*
 * Reads KX_BENCH_PROFILE afresh on every call and scales benchmark sizes by it: a smoke run
 * divides by 1000, the small profile by 10, and any other value keeps the count.
 */
#include "bench/support/profile.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace kx::bench {
namespace {

bool profileIs(std::string_view name) {
    const char* profile = std::getenv("KX_BENCH_PROFILE");
    return profile != nullptr && std::string_view(profile) == name;
}

// Division rounds down, so share(500, 1000) is 0, which is raised to 1.
std::uint32_t share(std::uint32_t count, std::uint32_t divisor) {
    return std::max<std::uint32_t>(1, count / divisor);
}

}  // namespace

bool smallProfile() {
    return profileIs("small");
}

bool smokeRun() {
    return profileIs("smoke");
}

std::uint32_t rowsFor(std::uint32_t largeCount) {
    if (smokeRun()) return share(largeCount, 1000);
    return smallProfile() ? share(largeCount, 10) : largeCount;
}

std::uint32_t fixedRows(std::uint32_t count) {
    return smokeRun() ? share(count, 1000) : count;
}

}  // namespace kx::bench
