/*
 * Loads bitmaps through two LoadImage overloads and hands both to finish, which optionally
 * stretches the picture, swaps chosen colours for system colours and wraps the result in a GDI
 * handle. The name overload reads a file when LR_LOADFROMFILE is set and a resource otherwise; the
 * number overload only reads resources. Stretching draws onto a new blank image through a Canvas.
 * Colour swapping writes cairo's pixel memory directly, between a flush and a mark-dirty.
 */
#include "platform/kit/load_image.h"

#include <cairo.h>

#include <map>

#include "platform/kit/canvas.h"
#include "platform/kit/image.h"
#include "platform/kit/resources.h"
#include "platform/os/windows_path.h"

namespace kx::kit {
namespace {

// Every pixel of a colour in the table becomes the colour it maps to.
void mapColours(Image& image, const std::map<Colour, Colour>& map) {
    // Cairo needs pending drawing flushed before its pixel memory is read or written directly, and
    // mark_dirty afterwards so later drawing sees the changes.
    cairo_surface_flush(image.Surface());
    unsigned char* data = cairo_image_surface_get_data(image.Surface());
    int stride = cairo_image_surface_get_stride(image.Surface());
    for (int y = 0; y < image.Height(); ++y) {
        // Rows are stride bytes apart, which can be more than four times the width, so each row's
        // start is computed from the stride.
        auto* row = reinterpret_cast<std::uint32_t*>(data + stride * y);
        for (int x = 0; x < image.Width(); ++x) {
            // Only fully opaque pixels are mapped; with alpha 255 the stored premultiplied value
            // equals the plain colour, so the word can be written as alpha in the top byte and
            // red, green and blue below it.
            if (image.AlphaAt(x, y) != 255) continue;
            // The lookup uses the pixel's colour before it is rewritten, so a colour that is
            // mapped onto another table entry is not mapped a second time.
            auto found = map.find(image.PixelAt(x, y));
            if (found == map.end()) continue;
            Colour c = found->second;
            row[x] = 0xFF000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c);
        }
    }
    cairo_surface_mark_dirty(image.Surface());
}

std::shared_ptr<Image> stretched(const Image& image, int cx, int cy) {
    auto out = Image::Blank(cx, cy, 0);
    cairo_t* cr = cairo_create(out->Surface());
    {
        // The canvas sits in its own scope so it is gone before the cairo context it draws on is
        // destroyed.
        Canvas canvas(cr);
        canvas.DrawImage(image, Rect::fromSize(0, 0, cx, cy));
    }
    cairo_destroy(cr);
    return out;
}

// Fits a loaded picture to the size and colours asked for and gives it a handle.
HGdi finish(std::shared_ptr<Image> image, int cx, int cy, unsigned nFlags) {
    if (!image) return 0;
    // A zero or negative size keeps that side, so only one dimension can be given: a 32x16 picture
    // with cx 64 and cy 0 becomes 64x16.
    if (cx > 0 || cy > 0)
        image = stretched(*image, cx > 0 ? cx : image->Width(), cy > 0 ? cy : image->Height());
    std::map<Colour, Colour> map;
    if (nFlags & LR_LOADMAP3DCOLORS) {
        map[Rgb(128, 128, 128)] = GetSysColor(COLOR_BTNSHADOW);
        map[Rgb(192, 192, 192)] = GetSysColor(COLOR_BTNFACE);
        map[Rgb(223, 223, 223)] = GetSysColor(COLOR_3DLIGHT);
    }
    // The top left pixel is read after stretching and written into the map last, so if it is one
    // of the three greys the window colour replaces the 3-D colour for it.
    if (nFlags & LR_LOADTRANSPARENT) map[image->PixelAt(0, 0)] = GetSysColor(COLOR_WINDOW);
    if (!map.empty()) mapColours(*image, map);
    return BitmapHandle(std::move(image));
}

}  // namespace

HGdi LoadImage(std::string_view cName, unsigned nType, int cx, int cy, unsigned nFlags) {
    // Only bitmaps load; any other type gives 0 before anything is read.
    if (nType != IMAGE_BITMAP) return 0;
    if (!(nFlags & LR_LOADFROMFILE))
        return finish(LoadResourceImage("BITMAP", ResourceName(cName)), cx, cy, nFlags);
    auto path = os::resolvePath(cName);
    // A path that does not resolve gives 0, the same as a file that fails to load, since finish
    // returns 0 for a null image.
    return path ? finish(Image::FromFile(*path), cx, cy, nFlags) : 0;
}

HGdi LoadImage(int nResourceId, unsigned nType, int cx, int cy, unsigned nFlags) {
    // A number names only a resource, so asking to load it from a file gives 0.
    if (nType != IMAGE_BITMAP || (nFlags & LR_LOADFROMFILE)) return 0;
    return finish(LoadResourceImage("BITMAP", ResourceName(nResourceId)), cx, cy, nFlags);
}

}  // namespace kx::kit
