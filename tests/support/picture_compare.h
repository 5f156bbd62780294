#pragma once
// Comparing a window's picture with a reviewed PNG in the source tree. Anti-aliased text may differ by a few
// levels between library versions, so pictures match within a tolerance. KX_UPDATE_GOLDEN=1 writes the
// picture afresh instead (to be reviewed before it is committed).

#include <filesystem>

#include "platform/kit/image.h"

namespace kxtest {

// The reviewed picture `name` in `folder` of the source tree.
std::filesystem::path GoldenPicture(const std::filesystem::path& folder, const char* name);
// Share of pixels whose channels differ by more than `levels`; 1 when the sizes differ.
double DifferingShare(const kx::kit::Image& a, const kx::kit::Image& b, unsigned levels);
// Saves `shot` as the golden picture when asked to, then answers the share of it that differs from it.
double CompareWithGolden(const kx::kit::Image& shot, const std::filesystem::path& golden,
                         unsigned levels = 48);

}  // namespace kxtest
