#pragma once
// The kinds of GDI objects the kit's drawing functions hand out by handle (gdi_handles.h): bitmaps,
// brushes and fonts, and DeleteObject over them. Device contexts end through DeleteDC or ReleaseDC
// (device_context.h), never through DeleteObject.

#include <memory>
#include <optional>

#include "platform/kit/gdi_handles.h"
#include "platform/kit/geometry.h"

namespace kx::kit {

class Image;
class TBrush;
class TFont;

using HGdi = GdiHandle;  // HBITMAP, HBRUSH, HFONT, HDC, HMENU, HIMAGELIST

// False for an unknown handle or a device context.
bool DeleteObject(HGdi hObject);

HGdi BitmapHandle(std::shared_ptr<Image> oBitmap);
std::shared_ptr<Image> BitmapOf(HGdi hBitmap);
HGdi BrushHandle(std::shared_ptr<TBrush> oBrush);
std::shared_ptr<TBrush> BrushOf(HGdi hBrush);
HGdi FontHandle(std::shared_ptr<TFont> oFont);
std::shared_ptr<TFont> FontOf(HGdi hFont);
// A bitmap's size; nothing for an unknown handle.
std::optional<Size> GetBitmapSize(HGdi hBitmap);

}  // namespace kx::kit
