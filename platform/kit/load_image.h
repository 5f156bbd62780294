#pragma once
// LoadImage for bitmaps: from the resource modules (by name without regard to case, or by number) or, with
// LR_LOADFROMFILE, from a file given by its Windows path. cx and cy stretch it (0 keeps its size);
// LR_LOADTRANSPARENT paints the pixels of its top left pixel's colour in the window colour;
// LR_LOADMAP3DCOLORS paints its dark grey, grey and light grey in the 3-D colours. 0 when nothing loads.

#include <string_view>

#include "platform/kit/gdi_objects.h"

namespace kx::kit {

inline constexpr unsigned IMAGE_BITMAP = 0;
inline constexpr unsigned LR_LOADFROMFILE = 0x0010;
inline constexpr unsigned LR_LOADTRANSPARENT = 0x0020;
inline constexpr unsigned LR_LOADMAP3DCOLORS = 0x1000;

// A resource name, or with LR_LOADFROMFILE a file's Windows path.
HGdi LoadImage(std::string_view cName, unsigned nType, int cx, int cy, unsigned nFlags);
HGdi LoadImage(int nResourceId, unsigned nType, int cx, int cy, unsigned nFlags);

}  // namespace kx::kit
