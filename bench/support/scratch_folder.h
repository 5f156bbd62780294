#pragma once
// One scratch folder per benchmark process under $TMPDIR, removed when the process ends normally.

#include <filesystem>

namespace kx::bench {

const std::filesystem::path& scratchFolder();

}  // namespace kx::bench
