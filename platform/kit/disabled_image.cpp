/*
 * Builds the greyed picture of a disabled bitmap. Every opaque pixel that is dark enough counts as
 * ink. The output is one pixel wider and taller than the source. Each ink pixel is drawn twice:
 * first in the highlight colour, shifted one pixel down and right, then in the shadow colour at
 * its own place. Every other pixel stays as the new cairo surface starts, transparent.
 */
#include "platform/kit/disabled_image.h"

#include <vector>

#include "platform/kit/colour.h"
#include "platform/kit/image.h"

namespace kx::kit {
namespace {

// Pixels that a monochrome conversion against a light background keeps.
bool isInk(const Image& image, int x, int y) {
    // Mostly transparent pixels are never ink. Alpha 127 fails this test, while 128 goes on to the
    // brightness check.
    if (image.AlphaAt(x, y) < 128) return false;
    Colour c = image.PixelAt(x, y);
    // Weighted integer brightness. For pure red (255,0,0) this gives 7650/100 = 76, which is ink.
    // For grey (200,200,200) it gives 200, which is not ink.
    unsigned luma = (RedOf(c) * 30 + GreenOf(c) * 59 + BlueOf(c) * 11) / 100;
    return luma < 192;
}

void put(cairo_surface_t* surface, int x, int y, Colour c) {
    // Rows are found through the stride, since an image surface row can be longer than width times
    // four bytes. Callers keep x and y inside the surface.
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                 y * cairo_image_surface_get_stride(surface));
    // Writes a fully opaque ARGB32 word, so alpha from the source colour is never carried over.
    row[x] = 0xFF000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c);
}

}  // namespace

std::shared_ptr<Image> DisabledImage(const Image& source) {
    int width = source.Width();
    int height = source.Height();
    // The extra column and row hold the highlight copy, which lies one pixel down and right of the
    // last source pixel.
    auto out =
        std::make_shared<Image>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width + 1, height + 1));
    cairo_surface_t* surface = out->Surface();
    // Cairo must finish pending drawing before its pixel memory is written directly, and must be
    // told afterwards (mark_dirty below).
    cairo_surface_flush(surface);
    // The ink mask is worked out once, so both passes read the source only one time.
    std::vector<bool> ink(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ink[static_cast<std::size_t>(y * width + x)] = isInk(source, x, y);
    // The highlight goes first so that the shadow pass drawn after it covers it wherever the two
    // overlap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink[static_cast<std::size_t>(y * width + x)])
                put(surface, x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink[static_cast<std::size_t>(y * width + x)])
                put(surface, x, y, GetSysColor(COLOR_BTNSHADOW));
    cairo_surface_mark_dirty(surface);
    return out;
}

}  // namespace kx::kit
