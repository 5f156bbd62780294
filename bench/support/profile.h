#pragma once
// The size of a run: the runner sets KX_BENCH_PROFILE to "small" for a quick pass (a tenth of the rows),
// anything else (or nothing) is the large profile the goals are stated for.

#include <cstdint>

namespace kx::bench {

bool smallProfile();
// `largeCount` in the large profile, a tenth of it (at least 1) in the small one.
std::uint32_t rowsFor(std::uint32_t largeCount);

}  // namespace kx::bench
