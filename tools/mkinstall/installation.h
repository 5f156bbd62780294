#pragma once
// Builds a whole installation folder from the catalogue and the sample rows.

#include <filesystem>
#include <string>

#include "tools/mkinstall/options.h"

namespace kx::mkinstall {

struct InstallationSummary {
    int tables = 0;
    long long rows = 0;
};

// Where the previous installation goes when one is asked for.
std::filesystem::path previousInstallationOf(const std::filesystem::path& root);

// Writes the installation into options.root, which must be missing or empty (nothing already there is ever
// replaced). Throws std::runtime_error with the reason when it cannot.
InstallationSummary makeInstallation(const Options& options);

}  // namespace kx::mkinstall
