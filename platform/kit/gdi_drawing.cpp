/*
 * Carries out GDI-style drawing calls on device contexts found by handle. Each call looks up its
 * context, brush or bitmap through the handle table, and answers false when one is missing or the
 * raster operation is not handled. Otherwise it draws through the context's Draw with a canvas
 * callback. Copies and stretches share one path, which scales the source rectangle onto the target
 * with cairo. Disabled bitmaps are drawn from the greyed picture that DisabledImage builds.
 */
#include "platform/kit/gdi_drawing.h"

#include <cairo.h>

#include <algorithm>

#include "platform/kit/brush.h"
#include "platform/kit/canvas.h"
#include "platform/kit/device_context.h"
#include "platform/kit/disabled_image.h"
#include "platform/kit/image.h"

namespace kx::kit {
namespace {

// Copies a part of a picture onto the canvas, scaled to the target rectangle, replacing what was there.
void copyPixels(Canvas& canvas, const Image& source, const Rect& from, const Rect& to) {
    // An empty source or target draws nothing. This also keeps the scale below from dividing by
    // zero.
    if (from.width() <= 0 || from.height() <= 0 || to.empty()) return;
    cairo_t* cr = canvas.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, to.left, to.top, to.width(), to.height());
    cairo_clip(cr);
    cairo_translate(cr, to.left, to.top);
    // For example, copying 10x10 source pixels into a 20x30 target scales x by 2 and y by 3.
    cairo_scale(cr, to.width() / double(from.width()), to.height() / double(from.height()));
    // The source is shifted so that from.left and from.top land on the target's corner. The clip
    // above keeps the rest out.
    cairo_set_source_surface(cr, source.Surface(), -from.left, -from.top);
    // The nearest-pixel filter copies pixels without smoothing.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // The SOURCE operator replaces the destination, alpha included, instead of blending over it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

void fillWithBrush(Canvas& canvas, const Rect& rect, const TBrush& brush) {
    // A pattern brush tiles its bitmap, and any other brush fills with its colour.
    if (brush.oImage)
        canvas.TileImage(*brush.oImage, rect);
    else
        canvas.FillRect(rect, brush.nRGBColor);
}

bool transfer(HGdi hDestDC, const Rect& to, HGdi hSrcDC, const Rect& from, std::uint32_t nRop) {
    DeviceContext* dest = DeviceContextOf(hDestDC);
    if (!dest) return false;
    // An inversion needs no source, so it goes to PatBlt before the source is looked up.
    if (nRop == DSTINVERT) return PatBlt(hDestDC, to.left, to.top, to.width(), to.height(), nRop);
    // SRCCOPY is the only copy operation handled. Every other value answers false.
    if (nRop != SRCCOPY) return false;
    DeviceContext* src = DeviceContextOf(hSrcDC);
    // A source context without pixels cannot be copied from.
    std::shared_ptr<Image> pixels = src ? src->Pixels() : nullptr;
    if (!pixels) return false;
    return dest->Draw([&](Canvas& canvas) { copyPixels(canvas, *pixels, from, to); });
}

}  // namespace

bool BitBlt(HGdi hDestDC, int x, int y, int nWidth, int nHeight, HGdi hSrcDC, int xSrc, int ySrc,
            std::uint32_t nRop) {
    // Rect::fromSize takes top first, so y comes before x.
    return transfer(hDestDC, Rect::fromSize(y, x, nWidth, nHeight), hSrcDC,
                    Rect::fromSize(ySrc, xSrc, nWidth, nHeight), nRop);
}

bool StretchBlt(HGdi hDestDC, int x, int y, int nWidth, int nHeight, HGdi hSrcDC, int xSrc, int ySrc,
                int nSrcWidth, int nSrcHeight, std::uint32_t nRop) {
    return transfer(hDestDC, Rect::fromSize(y, x, nWidth, nHeight), hSrcDC,
                    Rect::fromSize(ySrc, xSrc, nSrcWidth, nSrcHeight), nRop);
}

bool PatBlt(HGdi hDC, int x, int y, int nWidth, int nHeight, std::uint32_t nRop) {
    DeviceContext* dc = DeviceContextOf(hDC);
    if (!dc) return false;
    Rect rect = Rect::fromSize(y, x, nWidth, nHeight);
    switch (nRop) {
        case DSTINVERT:
            return dc->Draw([&](Canvas& canvas) { canvas.InvertRect(rect); });
        case BLACKNESS:
        case WHITENESS:
            // BLACKNESS fills with 0 and WHITENESS with 0xFFFFFF.
            return dc->Draw([&](Canvas& canvas) { canvas.FillRect(rect, nRop == BLACKNESS ? 0 : 0xFFFFFF); });
        case PATCOPY: {
            auto brush = BrushOf(dc->hBrush);
            // Without a valid selected brush this answers false and draws nothing.
            return brush && dc->Draw([&](Canvas& canvas) { fillWithBrush(canvas, rect, *brush); });
        }
        default:
            return false;
    }
}

bool FillRect(HGdi hDC, const Rect& rect, HGdi hBrush) {
    DeviceContext* dc = DeviceContextOf(hDC);
    auto brush = BrushOf(hBrush);
    return dc && brush && dc->Draw([&](Canvas& canvas) { fillWithBrush(canvas, rect, *brush); });
}

HGdi CreateSolidBrush(Colour nColour) {
    return BrushHandle(TBrush::New(nColour));
}

HGdi CreatePatternBrush(HGdi hBitmap) {
    auto bitmap = BitmapOf(hBitmap);
    return bitmap ? BrushHandle(TBrush::Pattern(bitmap)) : 0;
}

bool DrawState(HGdi hDC, HGdi, HGdi hBitmap, int x, int y, int cx, int cy, unsigned nFlags) {
    DeviceContext* dc = DeviceContextOf(hDC);
    auto bitmap = BitmapOf(hBitmap);
    // Only the low four bits carry the kind of drawing, and only DST_BITMAP is handled.
    if (!dc || !bitmap || (nFlags & 0xF) != DST_BITMAP) return false;
    // A cx or cy of 0 or below takes the bitmap's own width or height.
    Rect to = Rect::fromSize(y, x, cx > 0 ? cx : bitmap->Width(), cy > 0 ? cy : bitmap->Height());
    if (!(nFlags & DSS_DISABLED)) return dc->Draw([&](Canvas& canvas) { canvas.DrawImage(*bitmap, to); });
    auto disabled = DisabledImage(*bitmap);
    return dc->Draw([&](Canvas& canvas) {
        // The greyed picture is one pixel larger, so the target grows by one to keep it unscaled.
        canvas.DrawImage(*disabled, Rect::fromSize(to.top, to.left, to.width() + 1, to.height() + 1));
    });
}

bool DrawMasked(HGdi hDC, HGdi hBitmap, int nRow, int nCol) {
    DeviceContext* dc = DeviceContextOf(hDC);
    auto bitmap = BitmapOf(hBitmap);
    if (!dc || !bitmap) return false;
    // Whatever colour sits at (0,0) becomes transparent. nCol is the x position and nRow the y
    // position.
    auto masked = bitmap->WithTransparentColour(bitmap->PixelAt(0, 0));
    return dc->Draw([&](Canvas& canvas) { canvas.DrawImage(*masked, nCol, nRow); });
}

}  // namespace kx::kit
