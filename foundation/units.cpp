#include "foundation/units.h"

#include <cmath>

namespace kx::foundation {
namespace {

constexpr double kTenthsOfMmPerInch = 254.0;

int dpi(int nAxis, const DeviceResolution& hDC) {
    return nAxis == 1 ? hDC.nDpiX : hDC.nDpiY;
}

}  // namespace

int MMPIX(int nAxis, double nMM, const DeviceResolution& hDC) {
    if (nAxis != 1 && nAxis != 2) return 0;
    // The point (10 x nMM, 0) or (0, -10 x nMM); the y axis points up, so the device row comes out positive.
    double logical = nAxis == 1 ? 10 * nMM : -10 * nMM;
    double device = logical * dpi(nAxis, hDC) / kTenthsOfMmPerInch;
    return static_cast<int>(std::lround(nAxis == 1 ? device : -device));
}

int PIXMM(int nAxis, double nPix, const DeviceResolution& hDC) {
    if (nAxis != 1 && nAxis != 2) return 0;
    auto device = static_cast<long>(nPix / 10);
    double logical = device * kTenthsOfMmPerInch / dpi(nAxis, hDC);
    return static_cast<int>(std::lround(logical));
}

}  // namespace kx::foundation
