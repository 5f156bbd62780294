#pragma once
// The start-up routine the main procedure calls once before its first window.

#include <optional>
#include <string>

namespace kx::foundation {

// Resets every setting, records the start folder (".\" at a drive's root, else "\" + folder + "\", taken
// before the program's own folder becomes the current one), sets the work date to today and the SET options
// that stay in force, and computes the print destinations. Returns false.
bool ARRANQUE(std::optional<std::string> cPathStart = {}, bool lNetwork = false, bool lLumina = false);

}  // namespace kx::foundation
