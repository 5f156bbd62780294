/*
 * Decodes BMP, PNG, ICO and CUR bytes into Image objects, each owning a Cairo ARGB32 surface in
 * premultiplied alpha. FromBytes tells the format by its leading bytes. It hands bitmaps to
 * decodeDib, PNG data to decodePng and icon or cursor directories to decodeIcon, which picks one
 * entry and feeds it to decodePng or decodeDib. Pixel reads and the transparent-colour copy work
 * on the surface memory directly, flushing it before reading and marking it dirty after writing.
 */
#include "platform/kit/image.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace kx::kit {
namespace {

// Reads past the end give 0 rather than failing, so a short buffer shows up as zero fields that
// the size checks below then reject.
std::uint32_t le16(std::string_view b, std::size_t at) {
    return at + 2 <= b.size()
               ? static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8)
               : 0;
}
std::uint32_t le32(std::string_view b, std::size_t at) {
    return at + 4 <= b.size() ? le16(b, at) | (le16(b, at + 2) << 16) : 0;
}

// Each channel is scaled by alpha, e.g. a = 128 and r = 255 store 128 for red; a = 0 stores all
// zeros.
std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    // Cairo keeps premultiplied alpha.
    return (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
}

// A device-independent bitmap (the header and the pixels after it). `andMask` reads the icon's mask rows
// that follow the colour rows; `rowsInHeader` is 2 x height for icons.
std::shared_ptr<Image> decodeDib(std::string_view dib, std::size_t pixelsAt, bool iconHalves) {
    // A pixelsAt of 0 means the pixels follow straight after the header and palette; iconHalves
    // means the height counts the colour rows plus the mask rows.
    std::uint32_t headerSize = le32(dib, 0);
    if (headerSize < 40 || dib.size() < headerSize) return nullptr;
    int width = static_cast<std::int32_t>(le32(dib, 4));
    int rawHeight = static_cast<std::int32_t>(le32(dib, 8));
    unsigned bits = le16(dib, 14);
    std::uint32_t compression = le32(dib, 16);
    std::uint32_t colours = le32(dib, 32);
    bool bottomUp = rawHeight > 0;
    // A negative height marks top-down rows. For icons the stored height covers both halves, e.g.
    // 64 for a 32 x 32 icon, so it is halved.
    int height = std::abs(rawHeight) / (iconHalves ? 2 : 1);
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    if (compression != 0 && compression != 3) return nullptr;  // RLE is not used by the project's artwork
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
    // A palette count of 0, or one larger than the bit depth allows, means the full 2^bits
    // entries.
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    // With bit-field compression and the 40-byte header, three 4-byte colour masks come before the
    // palette, hence the 12.
    std::size_t paletteAt = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
    if (pixelsAt == 0) pixelsAt = paletteAt + (bits <= 8 ? colours * 4 : 0);
    // Rows are padded to 4 bytes: width 10 at 4 bits gives (40 + 31) / 32 * 4 = 8 bytes, and the
    // 1-bit mask of the same width takes 4.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    // The pixel rows, and any palette, must lie wholly inside the buffer before any byte is read.
    if (pixelsAt + stride * height > dib.size()) return nullptr;
    if (bits <= 8 && paletteAt + colours * 4 > dib.size()) return nullptr;
    // The mask is applied only when all its rows fit after the colour rows; otherwise the picture
    // keeps the alpha from its colour data.
    bool useMask = iconHalves && pixelsAt + stride * height + maskStride * height <= dib.size();

    auto image = Image::Blank(width, height, 0);
    // Direct writes to the surface memory need a flush first and cairo_surface_mark_dirty
    // afterwards.
    cairo_surface_flush(image->Surface());
    unsigned char* data = cairo_image_surface_get_data(image->Surface());
    int outStride = cairo_image_surface_get_stride(image->Surface());
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        // Bottom-up data stores the last screen row first, so row 0 of the data lands at y =
        // height - 1.
        int y = bottomUp ? height - 1 - row : row;
        std::string_view line = dib.substr(pixelsAt + stride * row, stride);
        auto* out = reinterpret_cast<std::uint32_t*>(data + outStride * y);
        for (int x = 0; x < width; ++x) {
            unsigned r, g, b, a = 255;
            if (bits <= 8) {
                std::size_t bit = static_cast<std::size_t>(x) * bits;
                unsigned byte = static_cast<unsigned char>(line[bit / 8]);
                // Pixels are packed from the high bits: at 4 bits, x = 3 starts at bit 12, so byte
                // 1 is shifted by 8 - 4 - 4 = 0 and its low nibble is the index.
                unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past the palette falls back to entry 0.
                std::size_t at = paletteAt + (index < colours ? index : 0) * 4;
                b = static_cast<unsigned char>(dib[at]);
                g = static_cast<unsigned char>(dib[at + 1]);
                r = static_cast<unsigned char>(dib[at + 2]);
            } else {
                // 24- and 32-bit pixels are stored as blue, green and red, with alpha after them
                // for 32 bits.
                std::size_t at = static_cast<std::size_t>(x) * (bits / 8);
                b = static_cast<unsigned char>(line[at]);
                g = static_cast<unsigned char>(line[at + 1]);
                r = static_cast<unsigned char>(line[at + 2]);
                if (bits == 32) {
                    a = static_cast<unsigned char>(line[at + 3]);
                    anyAlpha = anyAlpha || a != 0;
                }
            }
            if (useMask) {
                std::string_view mask = dib.substr(pixelsAt + stride * height + maskStride * row, maskStride);
                // A set mask bit makes the pixel transparent, but a 32-bit pixel keeps its own
                // alpha here; the pass below handles 32-bit pictures whose alpha is all zero.
                if ((static_cast<unsigned char>(mask[x / 8]) >> (7 - x % 8)) & 1) a = bits == 32 ? a : 0;
            }
            out[x] = argb(a, r, g, b);
        }
    }
    // All-zero alpha in a 32-bit picture is taken as no alpha at all. The pixels are rewritten
    // opaque, and the icon mask, if any, decides which are hidden.
    if (bits == 32 && !anyAlpha) {
        // A 32-bit picture without alpha is opaque (or shaped by its icon mask).
        for (int row = 0; row < height; ++row) {
            int y = bottomUp ? height - 1 - row : row;
            auto* out = reinterpret_cast<std::uint32_t*>(data + outStride * y);
            for (int x = 0; x < width; ++x) {
                bool hidden = false;
                if (useMask) {
                    std::string_view mask =
                        dib.substr(pixelsAt + stride * height + maskStride * row, maskStride);
                    hidden = (static_cast<unsigned char>(mask[x / 8]) >> (7 - x % 8)) & 1;
                }
                std::string_view line = dib.substr(pixelsAt + stride * row, stride);
                out[x] = argb(hidden ? 0 : 255, static_cast<unsigned char>(line[x * 4 + 2]),
                              static_cast<unsigned char>(line[x * 4 + 1]),
                              static_cast<unsigned char>(line[x * 4]));
            }
        }
    }
    cairo_surface_mark_dirty(image->Surface());
    return image;
}

std::shared_ptr<Image> decodePng(std::string_view bytes) {
    struct Reader {
        std::string_view rest;
    } reader{bytes};
    // Cairo pulls the PNG through this callback; asking for more than remains fails the read and
    // so the decode.
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->rest.data(), length);
        r->rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(read, &reader);
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return nullptr;
    }
    // The decoded surface is copied onto a fresh Blank image with the SOURCE operator, so alpha is
    // copied as it stands rather than blended over the blank.
    auto image = Image::Blank(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), 0);
    cairo_t* cr = cairo_create(image->Surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return image;
}

std::shared_ptr<Image> decodeIcon(std::string_view bytes, Point* hotSpot) {
    // An icon or cursor directory has a 6-byte header with the entry count at offset 4, followed
    // by 16-byte entries.
    unsigned count = le16(bytes, 4);
    std::size_t best = 0;
    unsigned bestArea = 0;
    for (unsigned i = 0; i < count; ++i) {
        std::size_t entry = 6 + i * 16;
        if (entry + 16 > bytes.size()) return nullptr;
        // A width or height byte of 0 stands for 256.
        unsigned w =
            static_cast<unsigned char>(bytes[entry]) ? static_cast<unsigned char>(bytes[entry]) : 256;
        unsigned h =
            static_cast<unsigned char>(bytes[entry + 1]) ? static_cast<unsigned char>(bytes[entry + 1]) : 256;
        // The largest picture by area wins, and of equal areas the earlier entry stays. A count of
        // 0 leaves bestArea at 0, and the decode fails.
        if (w * h > bestArea) {
            bestArea = w * h;
            best = entry;
        }
    }
    if (!bestArea) return nullptr;
    if (hotSpot)
        *hotSpot = {static_cast<int>(le16(bytes, best + 4)), static_cast<int>(le16(bytes, best + 6))};
    std::uint32_t size = le32(bytes, best + 8);
    std::uint32_t offset = le32(bytes, best + 12);
    // Written as size > bytes.size() - offset so that offset + size cannot overflow.
    if (offset > bytes.size() || size > bytes.size() - offset) return nullptr;
    std::string_view data = bytes.substr(offset, size);
    // An entry may hold a whole PNG file, recognised by the PNG signature; anything else is a
    // bitmap without a file header, with colour and mask halves.
    if (data.substr(0, 8) == "\x89PNG\r\n\x1a\n") return decodePng(data);
    return decodeDib(data, 0, true);
}

}  // namespace

Image::Image(cairo_surface_t* surface) : surface_(surface) {}

Image::~Image() {
    cairo_surface_destroy(surface_);
}

std::shared_ptr<Image> Image::Blank(int width, int height, Colour fill) {
    // Zero or negative sizes become 1, so Cairo always gets a real surface.
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
    // A fill of 0 skips painting and leaves the new surface transparent; any other colour paints
    // it fully opaque.
    if (fill) {
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, RedOf(fill) / 255.0, GreenOf(fill) / 255.0, BlueOf(fill) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return std::make_shared<Image>(s);
}

std::shared_ptr<Image> Image::FromBytes(std::string_view bytes, Point* hotSpot) {
    // A BMP file has a 14-byte file header whose offset 10 holds the pixel position from the file
    // start. The bitmap view begins after that header, so the position is moved back by 14.
    if (bytes.substr(0, 2) == "BM") {
        std::uint32_t pixelsAt = le32(bytes, 10);
        if (bytes.size() < 14 + 40 || pixelsAt < 14 + 40 || pixelsAt > bytes.size()) return nullptr;
        return decodeDib(bytes.substr(14), pixelsAt - 14, false);
    }
    if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n") return decodePng(bytes);
    // Icon and cursor files begin with a reserved 0 and a type of 1 for icons or 2 for cursors.
    if (bytes.size() >= 6 && le16(bytes, 0) == 0 && (le16(bytes, 2) == 1 || le16(bytes, 2) == 2))
        return decodeIcon(bytes, hotSpot);
    return nullptr;
}

std::shared_ptr<Image> Image::FromFile(const std::filesystem::path& path, Point* hotSpot) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromBytes(bytes.str(), hotSpot);
}

int Image::Width() const {
    return cairo_image_surface_get_width(surface_);
}

int Image::Height() const {
    return cairo_image_surface_get_height(surface_);
}

Colour Image::PixelAt(int x, int y) const {
    // Points outside the picture answer 0, as a fully transparent pixel does.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    cairo_surface_flush(surface_);
    auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                       cairo_image_surface_get_stride(surface_) * y);
    std::uint32_t p = row[x];
    unsigned a = p >> 24;
    if (a == 0) return 0;
    // Undoes the premultiplication, e.g. stored red 64 at alpha 128 becomes 64 * 255 / 128 = 127;
    // the min keeps channels above alpha at 255.
    auto un = [a](unsigned v) { return std::min(255u, v * 255 / a); };
    return Rgb(un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
}

unsigned Image::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    cairo_surface_flush(surface_);
    auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                       cairo_image_surface_get_stride(surface_) * y);
    return row[x] >> 24;
}

std::shared_ptr<Image> Image::WithTransparentColour(Colour colour) const {
    auto copy = Blank(Width(), Height(), 0);
    cairo_surface_flush(surface_);
    cairo_surface_flush(copy->surface_);
    for (int y = 0; y < Height(); ++y) {
        auto* from = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                            cairo_image_surface_get_stride(surface_) * y);
        auto* to = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(copy->surface_) +
                                                    cairo_image_surface_get_stride(copy->surface_) * y);
        for (int x = 0; x < Width(); ++x)
            to[x] = (AlphaAt(x, y) == 255 && PixelAt(x, y) == colour) ? 0 : from[x];
    }
    cairo_surface_mark_dirty(copy->surface_);
    return copy;
}

bool Image::SavePng(const std::filesystem::path& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace kx::kit
