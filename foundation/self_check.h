#pragma once
// The system self-check: a dialog with the system's version, processor, screen, memory, drives and
// environment, which can print the same as a listing.

#include <optional>
#include <string>
#include <vector>

namespace kx::foundation {

// The thirteen value slots of the dialog, in order.
std::vector<std::string> selfCheckValues();
// One line per drive that answers, with its kind and space.
std::vector<std::string> selfCheckDrives();

// false when the user may not use the self-check; otherwise the dialog, and nothing.
std::optional<bool> AUTOCHECK();

}  // namespace kx::foundation
