/*
 * Copies pixels between Cairo image surfaces and wx images, one pixel at a time, as 32-bit words
 * read row by row at the surface's stride. ToWxImage undoes Cairo's premultiplied alpha.
 * FromWxImage writes every pixel fully opaque, dropping any alpha. Both flush the surface before
 * touching its memory, and FromWxImage marks it dirty afterwards so Cairo sees the new pixels.
 */
#include "platform/kit/backend/wx/image_conversion.h"

#include <cstdint>

#include "platform/kit/image.h"

namespace kx::kit::wx {

wxImage ToWxImage(cairo_surface_t* surface) {
    // Makes pending Cairo drawing reach memory before the pixels are read.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool withAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    wxImage image(width, height, false);
    if (withAlpha) image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = withAlpha ? image.GetAlpha() : nullptr;
    // Cairo keeps native-endian ARGB words, the colour premultiplied by the alpha.
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by stride, since Cairo may pad them beyond width * 4 bytes.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            // The top byte of RGB24 is unused, so those pixels are treated as opaque.
            unsigned a = withAlpha ? pixel >> 24 : 255;
            // Red, green, then blue, each divided by alpha: at alpha 128 a stored 64 gives
            // 64*255/128 = 127. Fully transparent pixels become black.
            for (int shift : {16, 8, 0}) {
                unsigned channel = (pixel >> shift) & 0xFF;
                *rgb++ = static_cast<unsigned char>(a == 0 ? 0 : a == 255 ? channel : channel * 255 / a);
            }
            if (alpha) *alpha++ = static_cast<unsigned char>(a);
        }
    }
    return image;
}

std::shared_ptr<Image> FromWxImage(const wxImage& pixels) {
    int width = pixels.GetWidth();
    int height = pixels.GetHeight();
    auto image = Image::Blank(width, height, 0);
    cairo_surface_t* target = image->Surface();
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (std::uint32_t{pixels.GetRed(x, y)} << 16) |
                     (std::uint32_t{pixels.GetGreen(x, y)} << 8) | pixels.GetBlue(x, y);
    }
    cairo_surface_mark_dirty(target);
    return image;
}

}  // namespace kx::kit::wx
