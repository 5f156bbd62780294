#pragma once
// The size of a run, from KX_BENCH_PROFILE: "small" for a quick pass (a tenth of the rows), "smoke" for a run
// that only proves the programs still work (a thousandth, no figures kept), anything else (or nothing) the
// large profile the goals are stated for.

#include <cstdint>

namespace kx::bench {

bool smallProfile();
bool smokeRun();
// `largeCount` in the large profile, a tenth of it in the small one, a thousandth in a smoke run (at least
// 1).
std::uint32_t rowsFor(std::uint32_t largeCount);
// `count` in every profile but a smoke run, which takes a thousandth (at least 1): for sizes the goals fix.
std::uint32_t fixedRows(std::uint32_t count);

}  // namespace kx::bench
