#pragma once
// The work date: one date for the process, nothing until the start-up sets it to today.

#include <cstdint>
#include <optional>

namespace kx::foundation {

// With a date (a day number; 0 is the empty date), stores it as the work date; returns the work date.
std::optional<std::int32_t> DSETDATE(std::optional<std::int32_t> dDate = {});

void resetWorkDate();

}  // namespace kx::foundation
