/*
 * Finds reviewed pictures under KX_SOURCE_DIR, or the current folder when it is unset, and
 * measures how much a shot differs from one.
 */
#include "tests/support/picture_compare.h"

#include <cstdlib>

namespace kxtest {

std::filesystem::path GoldenPicture(const std::filesystem::path& folder, const char* name) {
    const char* source = std::getenv("KX_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / folder / name;
}

double DifferingShare(const kx::kit::Image& a, const kx::kit::Image& b, unsigned levels) {
    if (a.Dimensions() != b.Dimensions()) return 1;
    int off = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            kx::kit::Colour p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            auto far = [levels](unsigned u, unsigned v) { return (u > v ? u - v : v - u) > levels; };
            // A pixel counts once however many channels differ: with levels 48, red 200 against
            // 140 differs by 60 and marks it.
            off += far(kx::kit::RedOf(p), kx::kit::RedOf(q)) ||
                   far(kx::kit::GreenOf(p), kx::kit::GreenOf(q)) ||
                   far(kx::kit::BlueOf(p), kx::kit::BlueOf(q));
        }
    return off / double(a.Width() * a.Height());
}

double CompareWithGolden(const kx::kit::Image& shot, const std::filesystem::path& golden, unsigned levels) {
    // Writing first means the comparison then reads the freshly saved file; a golden that cannot
    // be loaded scores 1, as if every pixel differed.
    if (std::getenv("KX_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        shot.SavePng(golden);
    }
    auto expected = kx::kit::Image::FromFile(golden);
    return expected ? DifferingShare(shot, *expected, levels) : 1;
}

}  // namespace kxtest
