#pragma once
// The question shown while a row stays locked by another user: try again or give up.

#include <string>
#include <vector>

namespace kx::tables {

// Dialog 20048 with the non-empty lines (at most three); true to try again, false when the user gave up.
bool askTryLockAgain(const std::vector<std::string>& aLines);

}  // namespace kx::tables
