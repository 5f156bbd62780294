#pragma once
// A bitmap copied into a new one of the display's kind, and a bitmap's size.

#include "platform/kit/gdi_objects.h"

namespace kx::testscript {

// A new bitmap with the picture of hBitmap; the caller owns it (DeleteObject). 0 for an unknown bitmap.
kit::HGdi DUPLICATEBMP(kit::HGdi hBitmap);
// The width and height a bitmap was made with; 0 for an unknown bitmap.
int BMPWIDTH(kit::HGdi hBitmap);
int BMPHEIGHT(kit::HGdi hBitmap);

}  // namespace kx::testscript
