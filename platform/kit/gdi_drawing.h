#pragma once
// Drawing between device contexts (device_context.h) as Windows draws: copies and stretches (SRCCOPY),
// inversions (DSTINVERT), fills with solid or pattern brushes, a bitmap drawn with the colour of its top
// left pixel transparent, and a bitmap drawn disabled (DrawState with DST_BITMAP and DSS_DISABLED). An
// unknown context, bitmap or raster operation answers false.

#include <cstdint>

#include "platform/kit/colour.h"
#include "platform/kit/gdi_objects.h"
#include "platform/kit/geometry.h"

namespace kx::kit {

inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t DSTINVERT = 0x00550009;
inline constexpr std::uint32_t PATCOPY = 0x00F00021;
inline constexpr std::uint32_t BLACKNESS = 0x00000042;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;
inline constexpr unsigned DST_BITMAP = 0x0004;
inline constexpr unsigned DSS_NORMAL = 0x0000;
inline constexpr unsigned DSS_DISABLED = 0x0020;

bool BitBlt(HGdi hDestDC, int x, int y, int nWidth, int nHeight, HGdi hSrcDC, int xSrc, int ySrc,
            std::uint32_t nRop);
// The source rectangle to the destination rectangle, pixel by pixel (the nearest source pixel).
bool StretchBlt(HGdi hDestDC, int x, int y, int nWidth, int nHeight, HGdi hSrcDC, int xSrc, int ySrc,
                int nSrcWidth, int nSrcHeight, std::uint32_t nRop);
// DSTINVERT, PATCOPY (the selected brush), BLACKNESS, WHITENESS over a rectangle.
bool PatBlt(HGdi hDC, int x, int y, int nWidth, int nHeight, std::uint32_t nRop);
bool FillRect(HGdi hDC, const Rect& rect, HGdi hBrush);
HGdi CreateSolidBrush(Colour nColour);
// A brush that repeats the bitmap.
HGdi CreatePatternBrush(HGdi hBitmap);
// DST_BITMAP with DSS_NORMAL or DSS_DISABLED (the picture's shape embossed in the 3-D colours, its white
// left out); cx, cy 0 take the bitmap's size. The brush is not used for bitmaps.
bool DrawState(HGdi hDC, HGdi hBrush, HGdi hBitmap, int x, int y, int cx, int cy, unsigned nFlags);
// The bitmap at (nRow, nCol) with the colour of its top left pixel left out.
bool DrawMasked(HGdi hDC, HGdi hBitmap, int nRow, int nCol);

}  // namespace kx::kit
