#pragma once
// Millimetres and device units, as a device context converts them in the 0.1-millimetre mapping mode (y axis
// upwards). A device is known here by its resolution; the kit's screen has 96 dots per inch.

namespace kx::foundation {

struct DeviceResolution {
    int nDpiX = 96;
    int nDpiY = 96;
};

// Device units for nMM millimetres along axis 1 (horizontal) or 2 (vertical); 0 for another axis.
int MMPIX(int nAxis, double nMM, const DeviceResolution& hDC = {});
// The inverse: the point (nPix / 10) taken as whole device units, in tenths of a millimetre.
int PIXMM(int nAxis, double nPix, const DeviceResolution& hDC = {});

}  // namespace kx::foundation
