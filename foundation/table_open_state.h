#pragma once
// What the last failed table open left behind, and the once-guard of the company use counter.

#include <optional>
#include <string>

namespace kx::foundation {

// The operating-system code of the last failed table open or create (2, 3, 4, 5, 32), nothing before any.
// Storing 0 (the openers' reset) also re-arms KX_LPRIMERO.
std::optional<int> NERRORCODE(std::optional<int> n = {});
// The once-guard of EMPRESET and the logout: true unless one of them is running.
bool KX_LPRIMERO(std::optional<bool> l = {});
// The company code EMPRESET uses when called without one; nothing until set.
std::optional<std::string> CEMPCODIGO(std::optional<std::string> c = {});

// Back to the state of a new process.
void resetTableOpenState();

}  // namespace kx::foundation
