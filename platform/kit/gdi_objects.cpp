/*
 * Registers bitmaps, brushes and fonts in the handle table, each under its own kind, so a handle
 * of one kind never yields another kind. DeleteObject removes any handle except a device
 * context's.
 */
#include "platform/kit/gdi_objects.h"

#include "platform/kit/brush.h"
#include "platform/kit/font.h"
#include "platform/kit/image.h"

namespace kx::kit {

bool DeleteObject(HGdi hObject) {
    // The DC check comes first, so a device context handle survives DeleteObject and answers
    // false.
    return !GdiObject(hObject, GdiKind::DC) && DeleteGdiObject(hObject);
}

HGdi BitmapHandle(std::shared_ptr<Image> oBitmap) {
    // A null object gets handle 0 and is not registered. The table keeps registered objects alive
    // until they are deleted.
    return oBitmap ? AddGdiObject(GdiKind::Bitmap, std::move(oBitmap)) : 0;
}

std::shared_ptr<Image> BitmapOf(HGdi hBitmap) {
    return GdiObjectAs<Image>(hBitmap, GdiKind::Bitmap);
}

HGdi BrushHandle(std::shared_ptr<TBrush> oBrush) {
    return oBrush ? AddGdiObject(GdiKind::Brush, std::move(oBrush)) : 0;
}

std::shared_ptr<TBrush> BrushOf(HGdi hBrush) {
    return GdiObjectAs<TBrush>(hBrush, GdiKind::Brush);
}

HGdi FontHandle(std::shared_ptr<TFont> oFont) {
    return oFont ? AddGdiObject(GdiKind::Font, std::move(oFont)) : 0;
}

std::shared_ptr<TFont> FontOf(HGdi hFont) {
    return GdiObjectAs<TFont>(hFont, GdiKind::Font);
}

std::optional<Size> GetBitmapSize(HGdi hBitmap) {
    auto bitmap = BitmapOf(hBitmap);
    if (!bitmap) return std::nullopt;
    // The size comes from the bitmap still alive behind the handle.
    return bitmap->Dimensions();
}

}  // namespace kx::kit
