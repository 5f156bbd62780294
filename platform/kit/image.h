#pragma once
// A picture in memory (a Cairo ARGB32 surface): read from the bytes of a .bmp (1, 4, 8, 24 or 32 bits),
// .png, .ico or .cur file, made by code, written as PNG.

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kit/colour.h"
#include "platform/kit/geometry.h"

namespace kx::kit {

class Image {
  public:
    // Takes ownership of an ARGB32 surface.
    explicit Image(cairo_surface_t* surface);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static std::shared_ptr<Image> Blank(int width, int height, Colour fill);
    // Nothing when the bytes are no picture this reader knows. For icon and cursor files the largest
    // picture is taken and `hotSpot` receives the cursor's hot spot.
    static std::shared_ptr<Image> FromBytes(std::string_view bytes, Point* hotSpot = nullptr);
    static std::shared_ptr<Image> FromFile(const std::filesystem::path& path, Point* hotSpot = nullptr);

    cairo_surface_t* Surface() const { return surface_; }
    int Width() const;
    int Height() const;
    Size Dimensions() const { return {Width(), Height()}; }
    // The pixel's colour without its alpha, and its alpha (0 transparent .. 255 opaque).
    Colour PixelAt(int x, int y) const;
    unsigned AlphaAt(int x, int y) const;
    // A copy where every pixel of `colour` is transparent.
    std::shared_ptr<Image> WithTransparentColour(Colour colour) const;
    bool SavePng(const std::filesystem::path& path) const;

  private:
    cairo_surface_t* surface_;
};

}  // namespace kx::kit
