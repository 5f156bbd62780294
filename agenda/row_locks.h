#pragma once
// Locking a row the agenda is about to write, asking the user whether to try again while another program
// holds it.

#include <string>

namespace kx::agenda {

// Locks the current row of cAlias (made the current area); false when the user gave up.
bool LockAsking(const std::string& cAlias);

}  // namespace kx::agenda
